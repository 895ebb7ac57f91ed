/*
 * Checks the life of a game session under the bootstrap: installers run by order, injection fills
 * the systems' pointers by type, and a reset or restart clears what the session held. Small
 * installers, configurations and systems stand in for real ones and make the outcome visible
 * through a journal or plain getters. Objects are wired first, and the first frame then runs the
 * installers, so results are read only after it. The injection list is shared framework state,
 * which is why its order and its clearing are both tested.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkFixture.h"
#include "framework/GameSystemWithScreen.h"
#include "model/GameData.h"

using namespace Corvane;
using test::FrameworkTest;
using test::Journal;

namespace {

// Writes its order to the journal when it is processed, so the journal reads as the run order.
struct OrderedInstaller : Installer {
    OrderedInstaller(int order, Journal* journal) : order_(order), j(journal) {}
    int Order() const override { return order_; }
    void Process() override { j->push_back(std::to_string(order_)); }
    int order_;
    Journal* j;
};

struct ZonesConfig : IInjectable {
    int price = 0;
};
struct SpecialZonesConfig : ZonesConfig {};

struct MenuScreen : UIScreen {};

// Names a private field of its own and one of a configuration class.
class PricingSystem : public GameSystemWithScreen<MenuScreen> {
public:
    // The base call fills screen, game and config; without it only the two fields named here would
    // be offered. Each call of in passes one pointer, which is matched by its type.
    void InjectFields(const Injector& in) override {
        GameSystemWithScreen::InjectFields(in);
        in(record);
        in(zones);
    }
    Source::Scripts::PlayerData* Record() const { return record; }
    ZonesConfig* zones = nullptr;
    MenuScreen* Screen() const { return screen; }
    Source::Scripts::GameData* Game() const { return game; }
    GameConfig* Config() const { return config; }

private:
    Source::Scripts::PlayerData* record = nullptr;
};

struct Idle : GameSystem {};

}  // namespace

using BootstrapTest = FrameworkTest;

TEST_F(BootstrapTest, InstallersRunByOrderWhateverTheirListingOrder) {
    const std::vector<std::vector<int>> listings = {
        {1, 2, 100, 1000}, {1000, 100, 2, 1}, {100, 1, 1000, 2}, {2, 1000, 1, 100}};
    for (const auto& listing : listings) {
        // Each listing gets its own engine, so no framework state is carried over from the one
        // before.
        platform::Engine e;
        Journal j;
        auto& o = e.GetScene().CreateObject("installers");
        for (int order : listing) o.AddComponent<OrderedInstaller>(order, &j);
        auto& b = o.AddComponent<Bootstrap>();
        b.config = &config;
        o.AddComponent<test::RecordInstaller>();  // a second order 2: keeps its listing place
        o.AddComponent<GameStateInstaller>();
        o.AddComponent<GameStateComponent>(GameStateID::Loading);
        e.Frame(1.0f / 60);
        EXPECT_EQ(j, (Journal{"1", "2", "100", "1000"}));
    }
}

TEST_F(BootstrapTest, InjectionFillsFieldsByTypeLastMatchWinsAndUnmatchedFieldsKeepTheirValue) {
    auto& game = AddState(GameStateID::Game, "Game");
    auto& pricing = scene.CreateObject("pricing", &game).AddComponent<PricingSystem>();
    auto& idle = scene.CreateObject("idle", &game).AddComponent<Idle>();
    ZonesConfig sceneValue;
    // Set beforehand, so the check after the frame shows that a match replaces an existing value
    // and does not only fill a null.
    pricing.zones = &sceneValue;
    auto& ui = scene.CreateObject("UI");
    ui.AddComponent<UIManager>();
    auto& menuObject = scene.CreateObject("Menu", &ui);
    scene.CreateObject("content", &menuObject);
    auto& menu = menuObject.AddComponent<MenuScreen>();

    ZonesConfig first;
    SpecialZonesConfig last;
    auto& root = AddBootstrap({GameStateID::Game});
    // Both fit a ZonesConfig pointer, first by its exact type and last as a derived one, so
    // swapping them here would change which one the system ends up with.
    root.GetComponent<InjectionsInstaller>()->additionalInjections = {&first, &last};
    Frames(1);

    EXPECT_EQ(pricing.Record(), Bootstrap::PlayerData()) << "a private field of its own class";
    EXPECT_EQ(pricing.zones, &last) << "the later of two matches, a derived class matching";
    EXPECT_EQ(pricing.Screen(), &menu);
    EXPECT_EQ(pricing.Game(), Bootstrap::GameData());
    EXPECT_EQ(pricing.Config(), &config);
    EXPECT_NE(Bootstrap::GameData(), nullptr);
    EXPECT_EQ(Bootstrap::GetSystem<Idle>(), &idle) << "a system overriding nothing is registered";

    // With nothing on the list that matches, the scene's value stays.
    PricingSystem lone;
    lone.zones = &sceneValue;
    // The list is not empty on purpose: this covers a search that finds no ZonesConfig, not one
    // with nothing to look through.
    const std::vector<IInjectable*> unrelated{&config};
    InjectionsInstaller::Inject({{typeid(PricingSystem), &lone}}, unrelated);
    EXPECT_EQ(lone.zones, &sceneValue);
}

TEST_F(BootstrapTest, ResetDropsTheSaveListenerAndTheInjectionList) {
    platform::Subscriptions held;
    int saves = 0;
    held += Bootstrap::SaveEvent().Subscribe([&] { ++saves; });
    Bootstrap::SaveGame();
    EXPECT_EQ(saves, 1);
    Bootstrap::itemsToInject().push_back(&config);
    Bootstrap::Reset();
    // The subscription in held is still alive, so the count staying at 1 is the work of Reset and
    // not of an expired handle.
    Bootstrap::SaveGame();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(Bootstrap::itemsToInject().empty());
}

TEST_F(BootstrapTest, ARestartEndsTheGameSavesAndRebuildsTheSceneFromItsBuilder) {
    platform::Subscriptions held;
    int builds = 0;
    int ends = 0;
    int saves = 0;
    // Runs once for LoadScene and again for GameRestart, so it has to create everything the
    // session needs each time, the bootstrap included.
    engine.RegisterScene(0, [&](platform::Scene& s) {
        ++builds;
        s.CreateObject("Game").AddComponent<GameStateComponent>(GameStateID::Game);
        auto& root = s.CreateObject("Bootstrap");
        root.AddComponent<Bootstrap>().config = &config;
        root.AddComponent<GameStateInstaller>().firstGameState = GameStateID::Game;
        root.AddComponent<test::RecordInstaller>();
    });
    engine.LoadScene(0);
    Frames(1);
    // Subscribed after the first load and frame, so both counts cover the restart alone.
    held += Bootstrap::GameEndEvent().Subscribe([&] { ++ends; });
    held += Bootstrap::SaveEvent().Subscribe([&] { ++saves; });
    Bootstrap::GameRestart(0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(builds, 2);
    // The scene is already rebuilt when GameRestart returns; this frame lets the new bootstrap
    // enter its first state.
    Frames(1);
    EXPECT_EQ(Bootstrap::GetCurrentGamestateID(), GameStateID::Game);
    EXPECT_EQ(scene.FindComponents<Bootstrap>().size(), 1u);
}
