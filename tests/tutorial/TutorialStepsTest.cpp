/*
 * Plays tutorial steps through a real TutorialSystem and checks their effects: whether the
 * character may move, which window or arrow shows, where the camera is sent and which analytics
 * events go out. The fixture adds a screen, registers it by type and puts one node in the runner.
 * Run appends a step to that node and begins the tutorial, after which a test moves the character,
 * runs frames or presses buttons. A derived fixture adds the shops and the business entrance for
 * the arrow steps. Frame counts assume 0.02 s a frame, so 25 frames make half a second.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "actors/ActorsFixture.h"
#include "actors/ArrowComponent.h"
#include "actors/BusinessUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "economy/ShopComponent.h"
#include "model/InteractionEventBus.h"
#include "production/ProductionComponent.h"
#include "framework/UIManager.h"
#include "platform/ui/UIButton.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialUIScreen.h"

using namespace Source::Scripts;
using namespace Source::Scripts::Tutorial;

namespace {

struct TutorialStepsTest : test::ActorsFixture {
    UI::TutorialUIScreen* screen = nullptr;
    TutorialSystem* tutorial = nullptr;
    TutorialNode node{"Node"};
    std::vector<std::string> analytics;

    TutorialStepsTest() {
        BuildTutorial();
        GameData::AnalyticsSink([this](std::string_view n) { analytics.emplace_back(n); });
    }
    // The tutorial's screen and runner; the node is the test's and outlives a scene load.
    void BuildTutorial() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        auto& root = scene.CreateObject("TutorialScreen", &canvas);
        screen = &root.AddComponent<UI::TutorialUIScreen>();
        screen->windowText = &scene.CreateObject("Message", &root);
        screen->windowLoot = &scene.CreateObject("Loot", &root);
        screen->buttonWindowText = &scene.CreateObject("Ok", screen->windowText).AddComponent<platform::UIButton>();
        screen->buttonWindowLoot = &scene.CreateObject("LootOk", screen->windowLoot).AddComponent<platform::UIButton>();
        screen->Subscribe();
        // The registry is reached through a static call and keyed by type; assigning replaces the
        // entry of an earlier screen, which matters when this runs again after a scene load.
        Corvane::UIManager::uiScreensByType()[std::type_index(typeid(UI::TutorialUIScreen))] = screen;
        tutorial = &scene.CreateObject("Tutorial").AddComponent<TutorialSystem>();
        tutorial->nodes = {&node};
    }
    ~TutorialStepsTest() override {
        // Both outlive the fixture: the sink captures this and the registry holds a pointer to its
        // screen, so neither may stay behind for the next test.
        GameData::AnalyticsSink(nullptr);
        Corvane::UIManager::uiScreensByType().clear();
    }
    // Builds a step, gives it to the node and begins the tutorial. The reference stays good after
    // the move because only the pointer changes hands; it ends when node.steps is cleared. The
    // node should be empty beforehand: steps run in order, so an earlier one would begin first.
    template <class T, class... Args>
    T& Run(Args&&... args) {
        auto step = std::make_unique<T>(std::forward<Args>(args)...);
        T& s = *step;
        node.steps.push_back(std::move(step));
        tutorial->Begin();
        return s;
    }
};

}  // namespace

TEST_F(TutorialStepsTest, TheFirstStepEndsAtOnceWhenDollarsAreAlreadyThere) {
    player.DollarsAmount(5);
    Run<LetsMakeMoneyTutorialStep>(StepTexts{"Hit the prisoners", "OK"}, 8.0f);
    // Both events have gone out by the time Begin returns. The 8 s hint delay has no say here:
    // money already in hand completes the step on the first frame.
    EXPECT_EQ(analytics, (std::vector<std::string>{"tutorial_started", "tutorial_step1_LetsMakeMoney"}));
    Frames(1);
    EXPECT_FALSE(tutorial->shouldUpdate) << "completed in its first frame";
    EXPECT_EQ(screen->windowText->Node().LocalScale().x, 0.0f) << "the message never showed";
    EXPECT_TRUE(game.CanMove());
}

// A player who owns a cell already (a veteran whose tutorial record was lost) has met the cell
// step's goal: it completes at once, with no window holding the character, and turns looting
// on; a player with no cell gets its message.
TEST_F(TutorialStepsTest, TheCellStepOfAPlayerWhoOwnsACellCompletesAtOnceAndTurnsLootingOn) {
    struct Case {
        const char* record;
        void (*set)(PlayerData&);
        bool met;
    };
    // The three records mark the edge of the goal. Cell2 alone is enough, with cellsUnlocked left
    // at its default, so the step does not insist on Cell1; 5 dollars paid towards Cell1 without
    // unlocking it do not count.
    for (const Case& c : {Case{"every cell bought",
                               [](PlayerData& p) {
                                   for (CellType t : {CellType::Cell1, CellType::Cell2, CellType::Cell3, CellType::Cell4})
                                       p.cellsData.Unlock(t);
                                   p.cellsUnlocked = 4;
                               },
                               true},
                          Case{"one cell bought", [](PlayerData& p) { p.cellsData.Unlock(CellType::Cell2); }, true},
                          Case{"none bought", [](PlayerData& p) { p.cellsData.GetCell(CellType::Cell1).currentDollars = 5; },
                               false}}) {
        SCOPED_TRACE(c.record);
        // Player, holds, events and steps are all reset, since the cases share one fixture; a step
        // left in the node would be begun again ahead of the new one.
        player = PlayerData{};
        game.movementHolds = {};
        analytics.clear();
        node.steps.clear();
        c.set(player);
        Run<ShowLockPrisonCellTutorialStep>(StepTexts{"Buy this cell to loot it", "Got it"});
        Frames(1);
        EXPECT_EQ(tutorial->shouldUpdate, !c.met);
        EXPECT_EQ(game.CanMove(), c.met) << "a met goal holds nothing";
        EXPECT_EQ(player.canSpawnNewLootInCells, c.met);
        EXPECT_EQ(analytics.empty(), c.met) << "a step completed at once never began";
        EXPECT_EQ(screen->windowText->ActiveSelf() && screen->windowText->Node().LocalScale().x > 0.0f, !c.met);
        tutorial->OnDestroy();  // the next case begins afresh
    }
}

TEST_F(TutorialStepsTest, TheHintOfTheFirstStepWaitsItsDelayOutsideCellsAndItsButtonFreesTheCharacter) {
    Run<LetsMakeMoneyTutorialStep>(StepTexts{"Hit the prisoners", "OK"}, 0.5f);
    // With a delay of 0.5 s, 20 frames of 0.02 s reach 0.4 s, short of it, and 10 more reach 0.6
    // s.
    Frames(20);
    EXPECT_TRUE(game.CanMove());
    Frames(10);
    EXPECT_FALSE(game.CanMove()) << "the hint shows and holds the character";
    Frames(20);
    EXPECT_TRUE(screen->buttonWindowText->Press());
    EXPECT_TRUE(game.CanMove());
}

// The first step keeps the cell it first saw the character in from one beginning to the next;
// a scene load takes that cell and the screen away, so it must not hold on to them.
TEST_F(TutorialStepsTest, AStepBegunAgainAfterASceneLoadShowsItsHintOnTheNewScreenAndItsButtonFreesTheCharacter) {
    Run<LetsMakeMoneyTutorialStep>(StepTexts{"Hit the prisoners", "OK"}, 0.5f);
    auto& cell = scene.CreateObject("Cell").AddComponent<Components::PrisonCellComponent>();
    game.currentPrisonCell = &cell;
    Frames(2);  // seen in a cell: the step took the screen
    game.currentPrisonCell = nullptr;
    // The builder overwrites screen and tutorial with the new scene's objects, so the lines below
    // speak to those, while the node and its step carry over.
    engine.RegisterScene(0, [this](platform::Scene&) { BuildTutorial(); });
    engine.LoadScene(0);
    tutorial->Begin();  // the new scene's runner, the same node
    Frames(30);
    EXPECT_GT(screen->windowText->Node().LocalScale().x, 0.0f) << "the hint shows on the new screen";
    EXPECT_FALSE(game.CanMove());
    Frames(20);
    EXPECT_TRUE(screen->buttonWindowText->Press());
    EXPECT_TRUE(game.CanMove()) << "never left blocked";
}

TEST_F(TutorialStepsTest, TheArrowLeadsToTheMainZoneShopAndTheStepEndsCloserThanThreeAndAHalfMetres) {
    auto& arrowObject = scene.CreateObject("Arrow");
    game.arrowComponent = &arrowObject.AddComponent<Components::ArrowComponent>();
    arrowObject.SetActive(false);
    auto& far = scene.CreateObject("BusinessShop").AddComponent<Components::ShopComponent>();
    far.zone = ZoneType::Business;
    auto& shopObject = scene.CreateObject("ThingsShop");
    shopObject.Node().Position({0, 0, 20});
    auto& shop = shopObject.AddComponent<Components::ShopComponent>();
    // The business shop stands first in the list, so taking the first shop found would pick the
    // wrong one.
    game.shopComponents = {&far, &shop};
    auto& step = Run<ArrowToShopTutorialStep>(LootType::Things);
    EXPECT_EQ(step.target, &shopObject);
    EXPECT_TRUE(arrowObject.ActiveSelf());
    EXPECT_EQ(analytics.back(), "tutorial_step5_SellLoot");
    // The distance is exactly 3.5 here (20 minus 16.5), which must not count, while 3.4 below
    // does: the bound is exclusive.
    character->Node().Position({0, 0, 20 - 3.5f});
    Frames(1);
    EXPECT_TRUE(tutorial->shouldUpdate) << "3.5 m is not yet there";
    character->Node().Position({0, 0, 20 - 3.4f});
    Frames(1);
    EXPECT_FALSE(tutorial->shouldUpdate);
    EXPECT_FALSE(arrowObject.ActiveSelf());
}

TEST_F(TutorialStepsTest, EveryTouchOfThingsShowsTheLootWindowAndOnePressEndsTheStep) {
    Run<NewLootTutorialStep>();
    game.tutorialActions.ItemLooted();
    EXPECT_FALSE(game.CanMove());
    Frames(30);
    game.tutorialActions.ItemLooted();  // a second touch before the press shows it again
    EXPECT_EQ(screen->windowLoot->Node().LocalScale().x, 0.0f);
    Frames(30);
    EXPECT_TRUE(screen->buttonWindowLoot->Press());
    // One press must lift the hold even though two touches showed the window, so the second touch
    // may not leave a hold of its own. The step ends within the press: no frame runs before these
    // checks.
    EXPECT_TRUE(game.CanMove());
    EXPECT_FALSE(tutorial->shouldUpdate);
    EXPECT_FALSE(game.tutorialActions.OnItemLooted.HasListeners());
}

TEST_F(TutorialStepsTest, NearTheBusinessTheCameraShowsItForFourSecondsWhileTheCharacterWaits) {
    platform::Subscriptions held;
    auto& entrance = scene.CreateObject("BusinessEntrance");
    entrance.Node().Position({0, 0, 10});
    game.businessUnlockComponent = &entrance.AddComponent<Components::BusinessUnlockComponent>();
    std::vector<platform::SceneNode*> camera;
    // Collects the target of each camera move in the order sent, so the test can see the trip out
    // and the return. The handle in held keeps the subscription alive for the test.
    held += Systems::Event_System::InteractionEventBus::Subscribe(
        Systems::Event_System::InteractionEventType::CameraMove, [&](const auto* e) {
            camera.push_back(dynamic_cast<const Systems::Event_System::CameraMoveEventData*>(e)->Target());
        });
    Run<WaitUnlockMainZoneTutorialStep>();
    EXPECT_EQ(analytics.back(), "tutorial_step6_UnlockMainZone");
    Frames(5);
    EXPECT_TRUE(camera.empty()) << "7 m away or more: nothing yet";
    // The entrance is at z 10, so this leaves 6.5 m, inside the 7 m limit.
    character->Node().Position({0, 0, 3.5f});
    Frames(1);
    EXPECT_EQ(camera, (std::vector<platform::SceneNode*>{&entrance.Node()}));
    EXPECT_FALSE(game.CanMove());
    // With the frame above this makes 196 frames, 3.92 s, just short of four; the 10 after it
    // reach 4.12 s.
    Frames(195);  // 3.9 s
    EXPECT_FALSE(game.CanMove());
    Frames(10);
    EXPECT_TRUE(game.CanMove());
    EXPECT_EQ(camera.back(), &character->Node()) << "and back to the character";
    EXPECT_FALSE(tutorial->shouldUpdate);
}

TEST_F(TutorialStepsTest, TheProductionMessageReportsTheTutorialCompletedWhenItsButtonIsPressed) {
    auto& line = scene.CreateObject("ProductionLine0");
    line.Node().Position({0, 0, 6});
    game.productionComponents = {&line.AddComponent<Components::ProductionComponent>()};
    Run<BringLootTutorialStep>(StepTexts{"Bring things here", "OK"});
    Frames(2);
    EXPECT_TRUE(game.CanMove());
    // This is 4.5 m from the line at z 6, near enough for the message; the 30 frames give the
    // pop-up 0.6 s before the press.
    character->Node().Position({0, 0, 1.5f});
    Frames(30);
    EXPECT_FALSE(game.CanMove());
    EXPECT_TRUE(screen->buttonWindowText->Press());
    EXPECT_TRUE(game.CanMove());
    EXPECT_EQ(analytics.back(), "tutorial_Completed");
}

// As the level builds them: line 0 is the last sibling, the lines after it wait hidden for
// the Employee upgrade.
TEST_F(TutorialStepsTest, TheProductionMessageWaitsAtTheFirstActiveLineNotAHiddenOne) {
    platform::Subscriptions held;
    auto& lines = scene.CreateObject("ProductionLines");
    std::vector<platform::SceneObject*> line;
    for (int i = 2; i >= 0; --i) {
        auto& o = scene.CreateObject("ProductionLine" + std::to_string(i), &lines);
        o.Node().Position({0, 0, 10.0f + 10.0f * static_cast<float>(i)});
        game.productionComponents.insert(game.productionComponents.begin(), &o.AddComponent<Components::ProductionComponent>());
        o.SetActive(i == 0);
        line.insert(line.begin(), &o);
    }
    std::vector<platform::SceneNode*> camera;
    held += Systems::Event_System::InteractionEventBus::Subscribe(
        Systems::Event_System::InteractionEventType::CameraMove, [&](const auto* e) {
            camera.push_back(dynamic_cast<const Systems::Event_System::CameraMoveEventData*>(e)->Target());
        });
    auto& step = Run<BringLootTutorialStep>(StepTexts{"Bring things here", "OK"});
    EXPECT_EQ(step.target, line[0]);
    character->Node().Position({0, 0, 6.5f});
    Frames(1);
    EXPECT_FALSE(game.CanMove()) << "the message shows at line 0, the one the player sees";
    EXPECT_EQ(camera, (std::vector<platform::SceneNode*>{&line[0]->Node()}));
}

namespace {

// The knife shops of the level: one in the main zone, one in the business, both closed until
// the business is joined, and the business entrance where it is joined.
struct KnifeShopsTest : TutorialStepsTest {
    platform::SceneObject& arrow = scene.CreateObject("Arrow");
    platform::SceneObject& entrance = scene.CreateObject("BusinessEntrance");
    platform::SceneObject& things = scene.CreateObject("ThingsShop");
    platform::SceneObject& mainShop = scene.CreateObject("KnifeShop");
    platform::SceneObject& businessShop = scene.CreateObject("KnifeShop2");

    KnifeShopsTest() {
        game.arrowComponent = &arrow.AddComponent<Components::ArrowComponent>();
        arrow.SetActive(false);
        entrance.Node().Position({12, 0, 22});
        game.businessUnlockComponent = &entrance.AddComponent<Components::BusinessUnlockComponent>();
        things.Node().Position({0, 0, 7});
        mainShop.Node().Position({-2, 0, 30});
        businessShop.Node().Position({34, 0, 24});
        Shop(things, LootType::Things, ZoneType::MainZone);
        Shop(mainShop, LootType::Knife, ZoneType::MainZone);
        Shop(businessShop, LootType::Knife, ZoneType::Business);
        Open(false);
    }
    void Shop(platform::SceneObject& o, LootType type, ZoneType zone) {
        auto& shop = o.AddComponent<Components::ShopComponent>();
        shop.lootType = type;
        shop.zone = zone;
        game.shopComponents.push_back(&shop);
    }
    // What joining does to the shops: the knife shops open with the business.
    void Open(bool joined) {
        player.zoneData.GetZone(ZoneType::Business).isUnlocked = joined;
        mainShop.SetActive(joined);
        businessShop.SetActive(joined);
    }
    void StandAt(const platform::SceneObject& o, float metres) {
        character->Node().Position(o.Node().Position() + glm::vec3(metres, 0, 0));
    }
};

}  // namespace

TEST_F(KnifeShopsTest, BeforeTheBusinessIsJoinedTheKnifeArrowLeadsToTheEntranceThenToAKnifeShopThatBuys) {
    auto& step = Run<ArrowToShopTutorialStep>(LootType::Knife);
    EXPECT_EQ(step.target, &entrance) << "the knife shops are closed: first join the business";
    EXPECT_TRUE(arrow.ActiveSelf());
    // 1 m is well inside the 3.5 m that would end the step at a shop; at the entrance it must not,
    // and five frames give a wrong ending time to show.
    StandAt(entrance, 1.0f);
    Frames(5);
    EXPECT_TRUE(tutorial->shouldUpdate) << "the entrance is not the shop";
    Open(true);
    Frames(1);
    EXPECT_EQ(step.target, &mainShop);
    StandAt(mainShop, 3.4f);
    Frames(1);
    EXPECT_FALSE(tutorial->shouldUpdate);
    EXPECT_FALSE(arrow.ActiveSelf());
}

TEST_F(KnifeShopsTest, TheArrowNeverPointsAtAClosedShop) {
    struct Case {
        const char* what;
        LootType type;
        bool joined;
        bool mainShopOpen;
        platform::SceneObject* expected;
    };
    // In the third row both knife shops are open and the main zone's is preferred. The last row
    // follows ones that turned the arrow on, so it also shows that the arrow goes off.
    const std::vector<Case> cases = {
        {"things: the main zone's things shop", LootType::Things, false, false, &things},
        {"knives, business locked: its entrance", LootType::Knife, false, false, &entrance},
        {"knives, joined: the main zone's knife shop", LootType::Knife, true, true, &mainShop},
        {"knives, joined, the main zone's shop closed: the business's", LootType::Knife, true, false, &businessShop},
        {"knives, joined, every knife shop closed: no arrow", LootType::Knife, true, false, nullptr},
    };
    for (const Case& c : cases) {
        Open(c.joined);
        // Open has just set both knife shops alike; these two lines then set each by itself. Among
        // the joined rows, the business shop is closed just in the one that expects no target.
        mainShop.SetActive(c.mainShopOpen);
        businessShop.SetActive(c.joined && c.expected != nullptr);
        ArrowToShopTutorialStep step(c.type);
        step.Begin(*tutorial);
        step.OnUpdate();
        EXPECT_EQ(step.target, c.expected) << c.what;
        EXPECT_EQ(arrow.ActiveSelf(), c.expected != nullptr) << c.what;
    }
}

TEST_F(TutorialStepsTest, EachDebugStepEndsWhileItsOwnButtonOrKeyIsHeld) {
    platform::Subscriptions held;
    // Added directly rather than through Run, which would begin the tutorial after the first one;
    // here all three must be in the node before Begin.
    node.steps.push_back(std::make_unique<TestStep1>());
    node.steps.push_back(std::make_unique<TestStep2>());
    node.steps.push_back(std::make_unique<TestStep3>());
    std::vector<std::string> begun;
    held += tutorial->OnStepBegin.Subscribe([&](TutorialStep& s) { begun.push_back(s.ClassName()); });
    using platform::HeldInput;
    struct Case {
        std::vector<HeldInput> held;
        std::string running;  // the step running after a frame with these held
    };
    // Each row continues from the one before. The primary pointer ends TestStep1, the secondary
    // ends TestStep2 and Space ends TestStep3; the other rows hold nothing, or only inputs that
    // belong to other steps, and must change nothing. One frame moves on by one step at most.
    const std::vector<Case> cases = {
        {{}, "TestStep1"},
        {{HeldInput::SecondaryPointer, HeldInput::Space}, "TestStep1"},
        {{HeldInput::PrimaryPointer}, "TestStep2"},
        {{HeldInput::PrimaryPointer, HeldInput::Space}, "TestStep2"},
        {{HeldInput::SecondaryPointer}, "TestStep3"},
        {{HeldInput::Space}, ""},
    };
    tutorial->Begin();
    for (const Case& c : cases) {
        // All three are released first, so that nothing held by the row before carries over.
        for (HeldInput h : {HeldInput::PrimaryPointer, HeldInput::SecondaryPointer, HeldInput::Space}) input.Held(h, false);
        for (HeldInput h : c.held) input.Held(h, true);
        Frames(1);
        // The list keeps its last name after the tutorial ends, so shouldUpdate decides whether
        // that step is still running.
        const std::string running = tutorial->shouldUpdate ? begun.back() : "";
        EXPECT_EQ(running, c.running) << "after holding " << c.held.size() << " inputs";
    }
    EXPECT_TRUE(tutorial->IsTutorialCompleted());
    EXPECT_TRUE(game.CanMove()) << "debug steps never hold the character";
}
