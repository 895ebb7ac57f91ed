/*
 * Checks how game states collect their systems and dispatch callbacks to them, and how Bootstrap
 * moves from one state to another. The test systems write short lines into the fixture's journal,
 * so an expected journal is a trace of the dispatch order. A test that launches a game builds
 * states and systems, sets the journal pointers, adds the bootstrap and then runs frames, because
 * the launch happens in the first frame. The last test stands apart and exercises the collection
 * helpers without a scene.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/CollectionExtensions.h"

using namespace Corvane;
using test::FrameworkTest;
using test::Journal;

namespace {

struct InitOnly : GameSystem {
    Journal* j = nullptr;
    void OnInit() override { j->push_back("init"); }
};

struct Ticking : GameSystem {
    Journal* j = nullptr;
    void OnUpdate() override { j->push_back(Object().Name() + ":update"); }
};
// Declares no callback of its own: the override sits one class up, and the state must still list
// the system for updates.
struct InheritsTicking : Ticking {};
// One system per class may be active: numbered copies of a test system.
template <int N>
struct TickingN : Ticking {};

// Implements the interface directly: listed for every callback.
struct Bare : platform::Component, IGameSystem {
    Journal* j = nullptr;
    void OnGameStart() override { j->push_back("bare:start"); }
    void OnStateEnter() override {}
    void OnInit() override {}
    void OnUpdate() override { j->push_back(Object().Name() + ":update"); }
    void OnLateUpdate() override {}
    void OnFixedUpdate() override {}
    void OnCustomTick() override {}
    void OnStateExit() override {}
    void OnGameEnd() override {}
};

using Lists = std::vector<std::size_t>;
// Flattens the nine lists into one vector so a single comparison covers them. The order here fixes
// what each position in an expected value means: start, enter, init, exit, end, update, late
// update, fixed update, tick.
Lists Sizes(const GameState::Data& d) {
    return {d.StartingSystems.size(),      d.StateEnteringSystems.size(), d.InitingSystems.size(),
            d.StateExitingSystems.size(),  d.GameEndingSystems.size(),    d.UpdatingSystems.size(),
            d.LateUpdatingSystems.size(), d.FixedUpdatingSystems.size(), d.TickingSystems.size()};
}

}  // namespace

using GameStateTest = FrameworkTest;

TEST_F(GameStateTest, SystemsAreListedOnlyForTheCallbacksTheirClassesOverride) {
    auto& s = AddState(GameStateID::Game, "Game");
    scene.CreateObject("init", &s).AddComponent<InitOnly>();
    scene.CreateObject("inherited", &s).AddComponent<InheritsTicking>();
    auto& hidden = scene.CreateObject("bare", &s);
    hidden.AddComponent<Bare>();
    hidden.SetActive(false);  // the walk includes inactive objects

    GameState& state = s.GetComponent<GameStateComponent>()->CreateState();
    // InitOnly and Bare make the 2 in the third place, the init list; Bare alone gives the 1s
    // around it. The inherited system's update is not counted yet, since the last four are frame
    // lists.
    EXPECT_EQ(Sizes(*state.data), (Lists{1, 1, 2, 1, 1, 0, 0, 0, 0}))
        << "frame lists stay empty until the main loop's next pass";
    Frames(1);
    EXPECT_EQ(Sizes(*state.data), (Lists{1, 1, 2, 1, 1, 2, 1, 1, 1}));
    EXPECT_EQ(state.data->UpdatingSystems[0], scene.Find("inherited")->GetComponent<InheritsTicking>());
}

TEST_F(GameStateTest, SubstatesDispatchTheirOwnSystemsAroundTheStatesOwn) {
    auto& a = AddState(GameStateID::Menu, "A");
    auto& main = AddState(GameStateID::Game, "Main");
    auto& b = AddState(GameStateID::Pause, "B");
    auto& c = AddState(GameStateID::Shop, "C");
    scene.CreateObject("Asys", &a).AddComponent<TickingN<1>>().j = &journal;
    scene.CreateObject("Mainsys", &main).AddComponent<TickingN<2>>().j = &journal;
    scene.CreateObject("Bsys", &b).AddComponent<TickingN<3>>().j = &journal;
    scene.CreateObject("Csys", &c).AddComponent<TickingN<4>>().j = &journal;
    // Additional states go one level deep: Main names A and B, and B in turn names C, which must
    // stay silent while Game runs.
    auto& bState = *b.GetComponent<GameStateComponent>();
    bState.useAdditionalStates = true;
    bState.additionalStatesInTheEnd = {GameStateID::Shop};
    auto& mainState = *main.GetComponent<GameStateComponent>();
    mainState.useAdditionalStates = true;
    mainState.additionalStatesInTheBegining = {GameStateID::Menu};
    mainState.additionalStatesInTheEnd = {GameStateID::Pause};
    AddBootstrap({GameStateID::Game});
    Frames(2);
    // Launch lines and earlier updates are dropped, so the comparison sees exactly one frame.
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"Asys:update", "Mainsys:update", "Bsys:update"}))
        << "B's own additional state C is not included";
}

namespace {
struct Recorder : GameSystem {
    Journal* j = nullptr;
    void OnInit() override { Note("init"); }
    void OnStateEnter() override { Note("enter"); }
    void OnStateExit() override { Note("exit"); }
    // Appends who, what and the state that is current at that moment, such as "G:enter@Loading".
    // The id is asked for only when a current state exists; until the first state has settled, the
    // line ends in "none".
    void Note(const std::string& what) {
        std::string seen = Bootstrap::currentState() ? ToString(Bootstrap::GetCurrentGamestateID()) : "none";
        j->push_back(Object().Name() + ":" + what + "@" + seen);
    }
};
template <int N>
struct RecorderN : Recorder {};

// Switches to Game from inside the Loading state's first entry, as the loading system does.
struct Loader : GameSystem {
    Journal* j = nullptr;
    void OnInit() override {
        j->push_back("loader:init");
        // The whole change to Game runs on this call stack: the loop that inits Loading's systems
        // resumes only after Game has been entered.
        Bootstrap::ChangeGameState(GameStateID::Game);
    }
};
}  // namespace

TEST_F(GameStateTest, TheNestedLaunchEndsInGameWithEventsInTheOrderTheyCompleted) {
    platform::Subscriptions held;
    auto& loading = AddState(GameStateID::Loading, "Loading");
    scene.CreateObject("L1", &loading).AddComponent<RecorderN<1>>().j = &journal;
    scene.CreateObject("loader", &loading).AddComponent<Loader>().j = &journal;
    scene.CreateObject("L2", &loading).AddComponent<RecorderN<2>>().j = &journal;
    auto& game = AddState(GameStateID::Game, "Game");
    scene.CreateObject("G", &game).AddComponent<RecorderN<3>>().j = &journal;
    AddBootstrap({GameStateID::Loading});
    held += Bootstrap::StateEnterEvent().Subscribe([this](GameStateID id) { journal.push_back("entered " + ToString(id)); });
    held += Bootstrap::StateExitEvent().Subscribe([this](GameStateID id) { journal.push_back("exited " + ToString(id)); });
    Frames(1);

    // The loader's init interrupts Loading, so L2 is told to exit before it was ever inited, and
    // no exited event fires because no state is current yet. Game is then inited and entered, and
    // becomes current. Only now does the outer entry resume: L2 inits and both recorders enter
    // with Game as the current state, and Loading's event comes last.
    EXPECT_EQ(journal, (Journal{
                           "log:State changed to <color=orange>Loading</color>",
                           "L1:init@none",
                           "loader:init",
                           "L1:exit@none",
                           "L2:exit@none",
                           "log:State changed to <color=orange>Game</color>",
                           "G:init@none",
                           "G:enter@none",
                           "entered Game",
                           "L2:init@Game",
                           "L1:enter@Game",
                           "L2:enter@Game",
                           "entered Loading",
                       }));
    // The outer entry of Loading finishes last but must not replace Game as the current state.
    // Loading never became current, so there is no last state either.
    EXPECT_EQ(Bootstrap::GetCurrentGamestateID(), GameStateID::Game);
    EXPECT_EQ(Bootstrap::lastState(), nullptr);
}

TEST_F(GameStateTest, ReenteringRunsInitOnceAndAChangeToTheCurrentStateExitsAndEntersAgain) {
    platform::Subscriptions held;
    auto& loading = AddState(GameStateID::Loading, "Loading");
    scene.CreateObject("L", &loading).AddComponent<RecorderN<1>>().j = &journal;
    auto& game = AddState(GameStateID::Game, "Game");
    scene.CreateObject("G", &game).AddComponent<RecorderN<2>>().j = &journal;
    AddBootstrap({GameStateID::Loading, GameStateID::Game});
    held += Bootstrap::StateExitEvent().Subscribe([this](GameStateID id) { journal.push_back("exited " + ToString(id)); });
    Frames(1);
    EXPECT_EQ(Bootstrap::GetLastGamestateID(), GameStateID::Loading);
    journal.clear();

    Bootstrap::ChangeGameState(GameStateID::Game);
    // The exit event comes before the systems' exit callbacks, and init is absent because Game was
    // already inited at launch.
    EXPECT_EQ(journal, (Journal{"exited Game", "G:exit@Game",
                                "log:State changed to <color=orange>Game</color>", "G:enter@Game"}));
    journal.clear();
    Bootstrap::ChangeGameState(GameStateID::Loading);
    Bootstrap::ChangeGameState(GameStateID::Game);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "G:init@Game"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "L:init@Game"), 0);
    // The current state is replaced only after the enter callbacks, so Game's system still sees
    // Loading while it enters.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "G:enter@Loading"), 1);
}

TEST_F(GameStateTest, AnUnknownStateIdIsAClearError) {
    AddState(GameStateID::Loading, "Loading");
    AddBootstrap({GameStateID::Loading});
    Frames(1);
    try {
        Bootstrap::ChangeGameState(GameStateID::Result);
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no game state has the id Result");
    }
}

TEST(CollectionExtensions, PushKeepsABoundedHistoryAndGetRandomStaysInItsRange) {
    std::vector<char> history{'a', 'b', 'c'};
    // A full history of 3 drops its oldest entry to take the new one; the shorter list below just
    // grows.
    CollectionExtensions::Push(history, 'd', 3);
    EXPECT_EQ(history, (std::vector<char>{'b', 'c', 'd'}));
    std::vector<char> room{'a'};
    CollectionExtensions::Push(room, 'b', 3);
    EXPECT_EQ(room, (std::vector<char>{'a', 'b'}));

    std::vector<int> list{0, 1, 2, 3, 4};
    platform::Random random(9);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        int index = -1;
        // Each value equals its index, so one comparison checks the returned element against the
        // reported position. The 2 is an inclusive lower bound, and with 0 as the last argument
        // the draws reach the end of the list, index 4.
        const int v = CollectionExtensions::GetRandom(list, random, index, 2, 0);
        EXPECT_EQ(v, index);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}
