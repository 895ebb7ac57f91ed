/*
 * Starts the player set-up system on prepared save records and checks what it leaves behind. Saved
 * levels pick entries from the upgrade tables; these become the modifiers in the game record, and
 * from there the character's health and the visible weapon model follow. Each start adds a new
 * system to the same scene, injects the records and then calls OnInit, so calling the helper twice
 * stands for two launches over one player record. Levels outside a table are expected to be pulled
 * to its nearest end first.
 */
#include <gtest/gtest.h>

#include <map>

#include "PlayerSetupFixture.h"
#include "model/systems/SetPlayerConfigSystem.h"

using Source::Scripts::PlayerUpgradeType;
using Source::Scripts::Systems::SetPlayerConfigSystem;

namespace {

struct PlayerSetup : test::PlayerSetupFixture {
    PlayerSetup() {
        const auto table = [](PlayerUpgradeType type, std::vector<float> modifiers) {
            Source::Scripts::Configs::PlayerUpgradeConfig c;
            c.type = type;
            for (float m : modifiers) c.upgrades.push_back({m, 10});
            return c;
        };
        // The position in each list is the level, so the top level is 2, matching the three weapon
        // models. Two of the health values have fractions so that truncation shows up in the
        // whole-number health.
        config.upgradeConfigs = {table(PlayerUpgradeType::Weapon, {10, 15, 22}),
                                 table(PlayerUpgradeType::Speed, {1.5f, 1.3f, 1.1f}),
                                 table(PlayerUpgradeType::Health, {99.9f, 150, 220.5f})};
    }
    SetPlayerConfigSystem& StartSetUp() {
        auto& s = scene.CreateObject("SetPlayerConfigSystem").AddComponent<SetPlayerConfigSystem>();
        Inject(s);
        s.OnInit();
        return s;
    }
};

}  // namespace

// The firstLaunch flag in the player record is what separates the two starts: the first one
// reports, clears it and saves, and the second finds it already cleared.
TEST_F(PlayerSetup, AFirstLaunchIsReportedOnceAndSavedAsDone) {
    ASSERT_TRUE(player.firstLaunch);
    StartSetUp();
    EXPECT_EQ(analytics, std::vector<std::string>{"first_game_launch"});
    EXPECT_FALSE(player.firstLaunch);
    EXPECT_EQ(saves, 1);

    game.upgradeModifiers.clear();  // the next start-up: a new game record, the same player record
    StartSetUp();
    EXPECT_EQ(analytics.size(), 1u) << "the next start-up sends nothing";
    EXPECT_EQ(saves, 1);
}

TEST_F(PlayerSetup, TheSavedLevelsBecomeTheModifiersTheWholeHealthAndTheWeaponShown) {
    struct Case {
        std::map<PlayerUpgradeType, int> levels;
        float weapon, speed, health;
        int fullHealth;
    };
    // In the second case weapon level 2 gives 22, speed level 1 gives 1.3 and health level 2 gives
    // 220.5, which is cut to 220.
    const std::vector<Case> cases = {
        {{}, 10, 1.5f, 99.9f, 99},  // nothing bought: level 0, the health truncated
        {{{PlayerUpgradeType::Weapon, 2}, {PlayerUpgradeType::Speed, 1}, {PlayerUpgradeType::Health, 2}},
         22, 1.3f, 220.5f, 220},
    };
    for (const Case& c : cases) {
        Source::Scripts::GameData fresh;
        fresh.playerComponent = character;
        // The record is assigned in place because the bootstrap holds its address. Starting from a
        // fresh one keeps the modifiers of the previous case from satisfying this one, and the
        // character has to be put back in first.
        game = fresh;
        player.playerUpgradesData.upgradesDictionary = c.levels;
        // A low starting value makes the full-bar check depend on the set-up raising the health.
        character->Health(5.0f);
        StartSetUp();
        EXPECT_EQ(game.upgradeModifiers, (std::map<PlayerUpgradeType, float>{
                                             {PlayerUpgradeType::Weapon, c.weapon},
                                             {PlayerUpgradeType::Speed, c.speed},
                                             {PlayerUpgradeType::Health, c.health}}));
        EXPECT_EQ(character->fullHealth, c.fullHealth);
        EXPECT_FLOAT_EQ(character->Health(), static_cast<float>(c.fullHealth)) << "starts with a full bar";
        const int weaponLevel = c.levels.count(PlayerUpgradeType::Weapon) ? c.levels.at(PlayerUpgradeType::Weapon) : 0;
        // Every model is checked, so a lower-level weapon left visible beside the right one fails
        // too.
        for (int level = 0; level < 3; ++level)
            EXPECT_EQ(weaponView->viewModels[static_cast<std::size_t>(level)].modelView->ActiveSelf(),
                      level == weaponLevel);
    }
}

TEST_F(PlayerSetup, SavedLevelsOutsideTheirTablesAreBroughtIntoThemBeforeAnythingReadsThem) {
    using Source::Scripts::ProductionUpgradeType;
    Source::Scripts::Configs::ProductionUpgradesConfig production;
    for (ProductionUpgradeType type : {ProductionUpgradeType::Courier, ProductionUpgradeType::Employee})
        production.productionConfigs.push_back({type, {{100}, {200}, {300}}});  // levels 0 to 2
    struct Case {
        std::map<PlayerUpgradeType, int> player;
        std::map<ProductionUpgradeType, int> production;
        std::map<PlayerUpgradeType, int> playerAfter;
        std::map<ProductionUpgradeType, int> productionAfter;
    };
    // Weapon 7 drops to 2, the negative levels rise to 0, and Health 1 is already in range and
    // stays. In the second case Employee 9 drops to 2 while the player has no saved levels at all.
    const std::vector<Case> cases = {
        {{{PlayerUpgradeType::Weapon, 7}, {PlayerUpgradeType::Speed, -3}, {PlayerUpgradeType::Health, 1}},
         {{ProductionUpgradeType::Employee, -1}, {ProductionUpgradeType::Courier, -2}},
         {{PlayerUpgradeType::Weapon, 2}, {PlayerUpgradeType::Speed, 0}, {PlayerUpgradeType::Health, 1}},
         {{ProductionUpgradeType::Employee, 0}, {ProductionUpgradeType::Courier, 0}}},
        {{}, {{ProductionUpgradeType::Employee, 9}}, {}, {{ProductionUpgradeType::Employee, 2}}},
    };
    for (const Case& c : cases) {
        player.playerUpgradesData.upgradesDictionary = c.player;
        player.productionUpgradesData.upgradesDictionary = c.production;
        auto& s = scene.CreateObject("SetPlayerConfigSystem").AddComponent<SetPlayerConfigSystem>();
        const std::vector<Corvane::IInjectable*> items{hud, &game, &player, &config, &production};
        s.InjectFields(Corvane::Injector(items));
        s.OnInit();
        // Only the listed player levels are compared, so entries added for missing types would
        // pass; the production map below has to match exactly.
        for (const auto& [type, level] : c.playerAfter)
            EXPECT_EQ(player.playerUpgradesData.upgradesDictionary->at(type), level) << Source::Scripts::ToString(type);
        EXPECT_EQ(*player.productionUpgradesData.upgradesDictionary, c.productionAfter);
        // Saved level 7 has to give 22, the entry for level 2, which shows that the modifier was
        // read with the corrected level. With no saved weapon level it is 10, the entry for level
        // 0.
        EXPECT_FLOAT_EQ(game.upgradeModifiers[PlayerUpgradeType::Weapon],
                        c.player.count(PlayerUpgradeType::Weapon) ? 22.0f : 10.0f);
    }
}
