/*
 * Checks the upgrade window from the prices it shows to the effect of a purchase on the player.
 * Tests set dollars and levels, touch the upgrade point through the interaction listener and press
 * the buttons of the rows. A press goes through the system, which tests the price again, takes the
 * money, raises the level, publishes the change and refreshes the rows. The last test adds the
 * system that listens for purchases and follows them into the modifiers, the health and the weapon
 * model. Changes made directly to the data show in the rows only after UpdateWindow.
 */
#include <gtest/gtest.h>

#include "UpgradesFixture.h"
#include "model/systems/SetPlayerConfigSystem.h"

using Source::Scripts::PlayerUpgradeType;
using test::Table;

namespace {

struct PlayerUpgrades : test::UpgradesFixture {
    // Calls the listener directly, so opening and closing the window needs no movement or physics.
    void Enter(platform::SceneObject& o) { interact->OnTriggerEnter(o.Node()); }
    void Exit(platform::SceneObject& o) { interact->OnTriggerExit(o.Node()); }
    // Returns what the button reports: false when it is not pressable. True means that the click
    // went out, not that anything was bought.
    bool Press(PlayerUpgradeType type) { return Row(type).Button()->Press(); }
};

}  // namespace

TEST_F(PlayerUpgrades, EachRowShowsThePriceTheMaxMarkAndWhetherTheNextLevelIsAffordable) {
    struct Case {
        std::vector<std::pair<float, int>> levels;
        int level;
        int dollars;
        std::string price;
        bool pressable;
        bool max;
    };
    // A level is an index into the table, so with three entries level 2 is the top. Level 7 lies
    // beyond the end and is treated as the top: it shows the last price, 900, and the max mark.
    const std::vector<Case> cases = {
        {{{10, 50}}, 0, 1000, "50", false, true},                    // one entry: at the top from the start
        {{{10, 50}, {15, 120}, {22, 900}}, 2, 5000, "900", false, true},  // top level: its price is only shown
        {{{10, 50}, {15, 120}, {22, 900}}, 0, 50, "50", true, false},     // exactly the price is enough
        {{{10, 50}, {15, 120}, {22, 900}}, 1, 119, "120", false, false},  // one dollar short
        {{{10, 50}, {15, 120}, {22, 900}}, 7, 5000, "900", false, true},  // a save from a longer table
    };
    Start();
    for (const Case& c : cases) {
        config.upgradeConfigs[0] = Table(PlayerUpgradeType::Weapon, c.levels);
        Level(PlayerUpgradeType::Weapon, c.level);
        player.DollarsAmount(c.dollars);
        // Table, level and dollars were changed behind the window's back, so the refresh is asked
        // for explicitly.
        system->UpdateWindow();
        Seconds(0.6f);
        auto& row = Row(PlayerUpgradeType::Weapon);
        EXPECT_EQ(row.PriceText()->Text(), c.price) << c.level << " of " << c.levels.size();
        EXPECT_EQ(row.Button()->Pressable(), c.pressable) << c.level << " with " << c.dollars;
        EXPECT_EQ(row.MaxObject()->ActiveSelf(), c.max) << c.level << " of " << c.levels.size();
        // The slider shows the stored level itself, not one limited to the table: the row with
        // level 7 shows 7 even though its price comes from the last entry.
        EXPECT_FLOAT_EQ(row.ProgressSlider()->Value(), static_cast<float>(std::min(c.level, 10)));
    }
}

TEST_F(PlayerUpgrades, APressBuysOnlyWhatIsAffordableAndBelowTheTopAndRetestsBeforeBuying) {
    // Enough for the first weapon level at 50, which leaves 10: too little for the next weapon
    // level or for the first speed level.
    player.DollarsAmount(60);
    Start();
    Enter(*point);
    Seconds(kAnim + 0.1f);
    // Saves may already have happened during start-up, so only the increase after the press is
    // checked.
    const int savesBefore = saves;

    ASSERT_TRUE(Press(PlayerUpgradeType::Weapon));
    EXPECT_EQ(player.DollarsAmount(), 10);
    EXPECT_EQ(player.playerUpgradesData.GetLevel(PlayerUpgradeType::Weapon), 1);
    EXPECT_EQ(analytics, std::vector<std::string>{"upgrade_character_weapon_N1"});
    EXPECT_EQ(published, std::vector<PlayerUpgradeType>{PlayerUpgradeType::Weapon});
    EXPECT_GT(saves, savesBefore);
    EXPECT_EQ(Row(PlayerUpgradeType::Weapon).PriceText()->Text(), "120") << "refreshed at once";
    EXPECT_FALSE(Row(PlayerUpgradeType::Weapon).Button()->Pressable()) << "10 of 120 dollars";
    EXPECT_FALSE(Row(PlayerUpgradeType::Speed).Button()->Pressable()) << "every row is refreshed: 10 of 40";
    EXPECT_TRUE(window->IsOpen()) << "the window stays open";

    // The Speed button still says pressable from before the dollars went away: the press re-tests.
    player.DollarsAmount(40);
    system->UpdateWindow();
    // At 40 the refresh made the button pressable, since speed costs 40. Taking one dollar away
    // without another refresh leaves the button out of date, so the press is accepted but the
    // purchase must be refused.
    player.DollarsAmount(39);
    EXPECT_TRUE(Press(PlayerUpgradeType::Speed));
    EXPECT_EQ(player.playerUpgradesData.GetLevel(PlayerUpgradeType::Speed), 0);
    EXPECT_EQ(player.DollarsAmount(), 39);

    // At the top nothing is bought, whatever the dollars.
    Level(PlayerUpgradeType::Health, 2);
    player.DollarsAmount(100000);
    // Calls the system directly, because the button could stop the press before the rule under
    // test is reached.
    system->Upgrade(PlayerUpgradeType::Health);
    EXPECT_EQ(player.playerUpgradesData.GetLevel(PlayerUpgradeType::Health), 2);
    EXPECT_EQ(player.DollarsAmount(), 100000);
    // Still just the weapon purchase: neither refused attempt may publish anything.
    EXPECT_EQ(published.size(), 1u);
}

TEST_F(PlayerUpgrades, BuyingLevelAfterLevelInThePointRefreshesTheRowAfterEachUpToTheTop) {
    player.DollarsAmount(1000);
    Start();
    Enter(*point);
    Seconds(kAnim + 0.1f);
    // The price shown after each purchase is the one stored at the new level: 120 at level 1, and
    // 0 at level 2, the last entry of the table.
    const std::vector<std::string> prices = {"120", "0"};
    for (int bought = 1; bought <= 2; ++bought) {
        ASSERT_TRUE(Press(PlayerUpgradeType::Weapon)) << bought;
        // Lets the progress slider reach its new value before it is read.
        Seconds(0.6f);
        auto& row = Row(PlayerUpgradeType::Weapon);
        EXPECT_FLOAT_EQ(row.ProgressSlider()->Value(), static_cast<float>(bought));
        EXPECT_EQ(row.PriceText()->Text(), prices[static_cast<std::size_t>(bought - 1)]);
        EXPECT_EQ(row.MaxObject()->ActiveSelf(), bought == 2);
        EXPECT_EQ(row.Button()->Pressable(), bought < 2);
    }
    EXPECT_EQ(player.DollarsAmount(), 1000 - 50 - 120);
    EXPECT_FALSE(Press(PlayerUpgradeType::Weapon));
}

TEST_F(PlayerUpgrades, TheWindowFollowsTheUpgradePointOnlyAndReopensAtFullSizeWhenWalkingStraightBack) {
    Start();
    EXPECT_FALSE(window->IsOpen()) << "closed at start";
    auto& wall = scene.CreateObject("Wall");
    Enter(wall);
    Seconds(kAnim + 0.1f);
    EXPECT_FALSE(window->IsOpen()) << "anything else touched opens nothing";

    Enter(*point);
    EXPECT_TRUE(window->IsOpen());
    Seconds(kAnim + 0.1f);
    EXPECT_FLOAT_EQ(WindowScale(), 1.0f);

    Exit(*point);
    Seconds(kAnim / 2);
    // The first closing is only half done here. Its ending must be dropped, or it would close the
    // window that was just reopened.
    Enter(*point);  // straight back in while the window is still shrinking
    // Twice the animation time, long enough for both the old closing and the new opening to have
    // run out.
    Seconds(kAnim * 2);
    EXPECT_TRUE(window->IsOpen()) << "the earlier closing must not close it";
    EXPECT_FLOAT_EQ(WindowScale(), 1.0f);

    // The player is still in the point, so leaving some other object must not close the window.
    Exit(wall);
    Seconds(kAnim + 0.1f);
    EXPECT_TRUE(window->IsOpen());
    Exit(*point);
    Seconds(kAnim + 0.1f);
    EXPECT_FALSE(window->IsOpen());

    Enter(*point);
    Seconds(kAnim + 0.1f);
    ASSERT_TRUE(window->closeButton->Press());
    Seconds(kAnim + 0.1f);
    EXPECT_FALSE(window->IsOpen()) << "the close button closes it while standing in the point";
}

TEST(ViewPlayerUpgrades, ShowsEveryModelWhoseLevelsHoldTheLevelSeveralOrNone) {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    auto& player = scene.CreateObject("Player");
    auto& view = player.AddComponent<Source::Scripts::Components::ViewPlayerUpgradesComponent>();
    platform::SceneObject& a = scene.CreateObject("A", &player);
    platform::SceneObject& b = scene.CreateObject("B", &player);
    platform::SceneObject& c = scene.CreateObject("C", &player);
    // Each model lists the levels at which it is shown, and lists may overlap or leave gaps: level
    // 1 shows A and B, level 2 shows none.
    view.viewModels = {{{0, 1}, &a}, {{1}, &b}, {{3}, &c}};
    // Level 0 comes back at the end to prove that a model shown for a later level is hidden again.
    const std::vector<std::pair<int, std::vector<bool>>> cases = {
        {0, {true, false, false}}, {1, {true, true, false}}, {2, {false, false, false}},
        {3, {false, false, true}}, {0, {true, false, false}},
    };
    for (const auto& [level, shown] : cases) {
        view.SetView(level);
        EXPECT_EQ((std::vector<bool>{a.ActiveSelf(), b.ActiveSelf(), c.ActiveSelf()}), shown) << level;
    }
}

// With the player set-up listening, a purchase reaches the modifiers, the health and the weapon.
TEST_F(PlayerUpgrades, ABoughtLevelReachesTheModifiersAndOnlyItsOwnPartOfThePlayer) {
    using Source::Scripts::Systems::SetPlayerConfigSystem;
    auto& setUp = scene.CreateObject("SetPlayerConfigSystem").AddComponent<SetPlayerConfigSystem>();
    std::vector<Corvane::IInjectable*> items{&game, &player, &config};
    setUp.InjectFields(Corvane::Injector(items));
    // Initialised before the first purchase so that it is already listening when the upgrade is
    // published.
    setUp.OnInit();
    player.DollarsAmount(1000);
    Start();
    Enter(*point);
    Seconds(kAnim + 0.1f);
    struct Case {
        PlayerUpgradeType type;
        float modifier;
        int fullHealth;
        float health;
        int weaponShown;
    };
    // The rows build on each other, so their order matters. Speed leaves the health at 60, the
    // health upgrade cuts 150.9 to 150 and heals to full, and the weapon row still expects that
    // 150.
    const std::vector<Case> cases = {
        {PlayerUpgradeType::Speed, 1.3f, 100, 60.0f, 0},      // a hurt player stays hurt
        {PlayerUpgradeType::Health, 150.9f, 150, 150.0f, 0},  // whole health, truncated, and healed
        {PlayerUpgradeType::Weapon, 15.0f, 150, 150.0f, 1},
    };
    // Hurt before any purchase, so that healing by the wrong upgrade would show.
    character->Health(60.0f);
    for (const Case& c : cases) {
        ASSERT_TRUE(Press(c.type)) << Source::Scripts::ToString(c.type);
        EXPECT_FLOAT_EQ(game.upgradeModifiers.at(c.type), c.modifier) << Source::Scripts::ToString(c.type);
        EXPECT_EQ(character->fullHealth, c.fullHealth) << Source::Scripts::ToString(c.type);
        EXPECT_FLOAT_EQ(character->Health(), c.health) << Source::Scripts::ToString(c.type);
        // Looks at all three weapon models each time: the one for the current weapon level must be
        // visible and the other two hidden.
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(weaponView->viewModels[static_cast<std::size_t>(level)].modelView->ActiveSelf(),
                      level == c.weaponShown)
                << Source::Scripts::ToString(c.type) << " level " << level;
    }
}
