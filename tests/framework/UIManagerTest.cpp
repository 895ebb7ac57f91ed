/*
 * Checks which screens UIManager opens and closes as game states change, and how opening and
 * closing a screen switches other interface elements. Screens are built under one canvas object,
 * and those derived from NotingScreen write to the fixture's journal, so their order can be
 * compared. The manager, screens, states and bootstrap are set up before the first frame, in which
 * the launch runs.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"

using namespace Corvane;
using test::FrameworkTest;
using test::Journal;

namespace {

// Reports its opening and closing into the journal.
struct NotingScreen : UIScreen {
    Journal* j = nullptr;
    int subscribed = 0;
    void Open() override {
        // The base runs first, so the line is written once the screen's own opening work is done.
        UIScreen::Open();
        j->push_back("open " + Object().Name());
    }
    void Close() override {
        UIScreen::Close();
        j->push_back("close " + Object().Name());
    }
    void Subscribe() override { ++subscribed; }
};
// Each number makes a distinct class, which the registry by type needs: two screens of one class
// would share a key.
template <int N>
struct Screen : NotingScreen {};

struct Loader : GameSystem {
    void OnInit() override { Bootstrap::ChangeGameState(GameStateID::Game); }
};

}  // namespace

struct UIManagerTest : FrameworkTest {
    platform::SceneObject& ui = scene.CreateObject("Canvas");

    template <class T>
    T& AddScreen(const std::string& name, std::vector<GameStateID> states, bool withState = true) {
        auto& o = scene.CreateObject(name, &ui);
        scene.CreateObject(name + "Content", &o);
        auto& s = o.AddComponent<T>();
        s.statesToOpenWith = std::move(states);
        s.shouldOpenWithState = withState;
        // A plain UIScreen has no journal pointer, so this assignment must not even be compiled
        // for it.
        if constexpr (std::is_base_of_v<NotingScreen, T>) s.j = &journal;
        return s;
    }
};

TEST_F(UIManagerTest, ScreensFollowTheLaunchGameFirstThenLoadingWithNoCloseBetween) {
    ui.AddComponent<UIManager>();
    auto& hud = AddScreen<Screen<1>>("Hud", {GameStateID::Game});
    auto& splash = AddScreen<Screen<2>>("Splash", {GameStateID::Loading});
    auto& quiet = AddScreen<Screen<3>>("Quiet", {GameStateID::Game}, false);
    auto& plain = AddScreen<UIScreen>("Plain", {GameStateID::Game});
    auto& loading = AddState(GameStateID::Loading, "Loading");
    scene.CreateObject("loader", &loading).AddComponent<Loader>();
    AddState(GameStateID::Game, "Game");
    AddBootstrap({GameStateID::Loading});
    Frames(1);

    std::erase_if(journal, [](const std::string& l) { return l.rfind("log:", 0) == 0; });
    // The three closes come from the start, one per screen. Game is entered inside Loading's init,
    // before Loading is current, so no exit event closes the Hud before the Splash opens.
    EXPECT_EQ(journal, (Journal{"close Hud", "close Splash", "close Quiet", "open Hud", "open Splash"}));
    EXPECT_TRUE(hud.IsOpen());
    EXPECT_TRUE(splash.IsOpen());
    EXPECT_FALSE(quiet.IsOpen()) << "lists Game but does not open with states";
    EXPECT_TRUE(plain.IsOpen()) << "a plain screen follows the states too";
    EXPECT_EQ(hud.subscribed, 1);
    EXPECT_EQ(UIManager::uiScreens().size(), 4u);
    EXPECT_EQ(UIManager::uiScreensByType().size(), 3u) << "a plain screen is not registered";
    EXPECT_EQ(UIManager::GetUIScreen<Screen<1>>(), &hud);
    EXPECT_EQ(std::count(Bootstrap::itemsToInject().begin(), Bootstrap::itemsToInject().end(), &plain), 0);

    journal.clear();
    Bootstrap::ChangeGameState(GameStateID::Game);  // a state exit closes everything first
    std::erase_if(journal, [](const std::string& l) { return l.rfind("log:", 0) == 0; });
    // The closing pass also calls Close on Quiet, which was not open.
    EXPECT_EQ(journal, (Journal{"close Hud", "close Splash", "close Quiet", "open Hud"}));
}

TEST_F(UIManagerTest, ElementsHiddenByOneScreenStayHiddenUntilAScreenListingThemCloses) {
    ui.AddComponent<UIManager>();
    auto& joystick = scene.CreateObject("Joystick", &ui);
    auto& shop = AddScreen<Screen<1>>("Shop", {});
    auto& upgrades = AddScreen<Screen<2>>("Upgrades", {});
    shop.elementsToHideOnOpen = {&joystick};
    upgrades.elementsToShowOnHide = {&joystick};
    AddState(GameStateID::Game, "Game");
    AddBootstrap({GameStateID::Game});
    Frames(1);

    shop.Open();
    EXPECT_FALSE(joystick.ActiveSelf());
    shop.Close();
    EXPECT_FALSE(joystick.ActiveSelf()) << "the shop does not list it to show";
    // Upgrades was never opened, yet closing it still shows the elements on its list.
    UIManager::CloseScreen<Screen<2>>();
    EXPECT_TRUE(joystick.ActiveSelf());
    UIManager::OpenScreen<Screen<1>>();
    EXPECT_TRUE(shop.IsOpen());
}
