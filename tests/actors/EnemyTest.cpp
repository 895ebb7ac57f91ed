/*
 * Checks which levels a spawned enemy may get, and the life of an enemy from spawn through defeat
 * to restart. The roll is tested alone, by drawing many times from a small table. The other tests
 * let the spawn system copy a template to a spawn point, then defeat the copy by setting its
 * health and move the player near or far to hold back or allow the restart. The shared game record
 * carries the list of movable enemies and the count of dangerous ones, and both must follow these
 * changes.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ActorsFixture.h"
#include "actors/EnemyComponent.h"
#include "actors/EnemySpawnExtension.h"
#include "actors/EnemySpawnSystem.h"
#include "actors/SpawnPointComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UIText.h"

using namespace Source::Scripts;
using Extensions::EnemySpawnExtension;

namespace {

// Row levels equal their positions 0 to 2, so a rolled settings level can be compared directly
// with the row it came from.
Configs::EnemySettingsConfig Table() {
    Configs::EnemySettingsConfig t;
    t.settings = {{0, 50, 2.0f, 5, 10}, {1, 100, 1.5f, 10, 25}, {2, 200, 1.2f, 20, 60}};
    return t;
}

// One input of the roll and its full set of results. At rank 5, level 5 uses row 1, level 6 uses
// row 2, and the weaker levels 3 and 4 both use row 0.
struct Expectation {
    int rank;
    int dangerousAbout;
    // When this is false, or dangerousAbout has reached 5, no level above the rank may come up:
    // rank 5 then gives just 4 and 5.
    bool canDangerous;
    std::map<int, int> shownToRow;  // every shown level the roll may give, and its settings row
};

}  // namespace

TEST(EnemyLevelRoll, GivesExactlyTheLevelsOfItsTableWithEvenChances) {
    const Configs::EnemySettingsConfig table = Table();
    const std::vector<Expectation> cases = {
        {0, 0, true, {{0, 0}, {1, 1}, {2, 2}}},
        {1, 0, true, {{0, 0}, {1, 1}, {2, 2}}},
        {2, 0, true, {{0, 0}, {1, 0}, {2, 1}, {3, 2}}},
        {5, 0, true, {{3, 0}, {4, 0}, {5, 1}, {6, 2}}},
        {0, 5, true, {{0, 0}}},
        {1, 5, true, {{0, 0}, {1, 1}}},
        {2, 5, true, {{1, 0}, {2, 1}}},
        {5, 0, false, {{4, 0}, {5, 1}}},
        {5, 7, true, {{4, 0}, {5, 1}}},  // past the cap is no way back to stronger enemies
    };
    constexpr int kDraws = 6000;
    for (const Expectation& c : cases) {
        // A fixed seed for each case makes the draws repeatable, so the test can't fail by chance.
        platform::Random random(1234);
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const auto roll = EnemySpawnExtension::GetEnemySettings(c.rank, c.dangerousAbout, c.canDangerous, table, random);
            // Must stop the test here, because the lookup with at() on the next line throws for a
            // level that isn't in the map.
            ASSERT_TRUE(c.shownToRow.count(roll.level)) << "rank " << c.rank << " gave " << roll.level;
            EXPECT_EQ(roll.settingsLevel, c.shownToRow.at(roll.level));
            EXPECT_EQ(roll.isDangerous, roll.level > c.rank);
            EXPECT_EQ(roll.settings.level, roll.settingsLevel);
            ++seen[roll.level];
        }
        // With four possible levels the share is 0.25, or 1500 of 6000 draws, and the 0.03 allowed
        // is 180 draws either way. A level that never came up counts as 0 and fails.
        const double share = 1.0 / static_cast<double>(c.shownToRow.size());
        for (const auto& [level, row] : c.shownToRow)
            EXPECT_NEAR(seen[level] / static_cast<double>(kDraws), share, 0.03)
                << "rank " << c.rank << " level " << level;
    }
}

namespace {

// Builds an enemy template and one spawn point, then lets the spawner make one enemy from them.
// The point and the template are registered before OnInit, because the spawn happens there.
struct EnemyTest : test::ActorsFixture {
    Configs::EnemySettingsConfig table = Table();
    Systems::EnemySpawnSystem* spawner = nullptr;
    Components::SpawnPointComponent* point = nullptr;

    EnemyTest() {
        auto& templates = scene.CreateObject("Prefabs");
        auto& enemy = scene.CreateObject("Enemy", &templates);
        auto& e = enemy.AddComponent<Components::EnemyComponent>();
        enemy.AddComponent<platform::SphereCollider>(0.5f, true);
        auto& look = scene.CreateObject("Look", &enemy);
        look.AddComponent<platform::PhysicsBody>(true);
        look.AddComponent<platform::BoxCollider>(glm::vec3(0.5f, 1.8f, 0.5f)).Center({0, 0.9f, 0});
        auto& label = scene.CreateObject("Label", &enemy);
        e.levelText = &label.AddComponent<platform::UIText>();
        e.Models = {&look};
        scene.MarkAsTemplate(templates);
        // The template is inactive, so it takes no part in the scene; the tests work on the
        // spawned copy.
        templates.SetActive(false);

        scene.CreateObject("Enemies").Tag("Enemies");
        auto& p = scene.CreateObject("Spawn");
        p.Node().Position({0, 0, 5});
        point = &p.AddComponent<Components::SpawnPointComponent>();
        game.spawnPointComponents = {point};
        spawner = &scene.CreateObject("Spawner").AddComponent<Systems::EnemySpawnSystem>();
        spawner->enemyComponent = &e;
        Inject(*spawner, {&table});
        Frames(1);
        spawner->OnInit();
    }
    // Valid while an enemy is on the list. A defeat empties the list and at() would then throw, so
    // tests take the reference first and keep it.
    Components::EnemyComponent& Spawned() { return *game.movableEnemies.at(0); }
};

}  // namespace

TEST_F(EnemyTest, ADefeatedEnemyLiesThreeSecondsHidesAndComesBackOnlyOnceThePlayerIsFarAway) {
    platform::Subscriptions held;
    ASSERT_EQ(game.movableEnemies.size(), 1u);
    Components::EnemyComponent& e = Spawned();
    // Levels count from 0 but are shown from 1, so level 0 reads "1".
    const int label = e.Level() + 1;
    EXPECT_EQ(e.levelText->Text(), std::to_string(label));
    int defeats = 0;
    held += Systems::Event_System::InteractionEventBus::Subscribe(
        Systems::Event_System::InteractionEventType::DefeatEnemy, [&](const auto*) { ++defeats; });
    const int dangerousBefore = game.countDangerousEnemies;

    character->Node().Position({0, 0, 8});  // within 10 m of the enemy's start
    e.Health(-1.0f);
    EXPECT_EQ(defeats, 1);
    EXPECT_FALSE(e.Enabled());
    EXPECT_TRUE(game.movableEnemies.empty());
    // The level is rolled at spawn, so the enemy may or may not be dangerous; the count falls only
    // if it is.
    EXPECT_EQ(game.countDangerousEnemies, dangerousBefore - (e.IsDangerous() ? 1 : 0));
    EXPECT_FALSE(e.rbs.at(0)->IsKinematic()) << "falls as a ragdoll";

    // 145 frames of 0.02 s end just before the 3 s are over, and the next 10 bring the total to
    // 3.1 s.
    Frames(145);  // 2.9 s
    EXPECT_TRUE(e.Object().ActiveSelf());
    Frames(10);
    EXPECT_FALSE(e.Object().ActiveSelf());
    // Another 4 s show that time alone doesn't bring the enemy back: the player is 3 m from its
    // start at z = 5.
    Frames(200);
    EXPECT_FALSE(e.Object().ActiveSelf()) << "the player is still near its start";

    // 25 m from the start. The lying time is long over, so a few frames are enough for the
    // restart.
    character->Node().Position({0, 0, -20});
    Frames(3);
    EXPECT_TRUE(e.Object().ActiveSelf());
    EXPECT_TRUE(e.Enabled());
    EXPECT_FLOAT_EQ(e.Health(), e.FullHealth());
    EXPECT_EQ(e.levelText->Text(), std::to_string(label));
    EXPECT_TRUE(e.rbs.at(0)->IsKinematic());
    EXPECT_NEAR(glm::distance(e.Node().Position(), glm::vec3(0, 0, 5)), 0.0f, 1e-4f);
    EXPECT_EQ(game.movableEnemies.size(), 1u);
}

TEST_F(EnemyTest, ADangerousEnemyDefeatedAgainAndAgainIsCountedWhileItStandsAndNeverBelowZero) {
    Components::EnemyComponent& e = Spawned();
    // The flag and the count are set together, because the spawn roll may have given either kind.
    // Setting one without the other would make the first defeat leave a wrong count.
    e.IsDangerous(true);
    game.countDangerousEnemies = 1;
    for (int round = 0; round < 3; ++round) {
        character->Node().Position({0, 0, 8});
        e.Health(-1.0f);
        EXPECT_EQ(game.countDangerousEnemies, 0) << "defeat " << round;
        character->Node().Position({0, 0, -20});
        // 4 s cover the 3 s of lying, and with the player already far away the enemy is standing
        // again by the end.
        Frames(200);
        ASSERT_TRUE(e.Object().ActiveSelf());
        EXPECT_EQ(game.countDangerousEnemies, 1) << "restart " << round;
    }
}

TEST_F(EnemyTest, ARankUpRedrawsTheDangerIconAgainstTheNewRank) {
    auto& icon = scene.CreateObject("Icon");
    Components::EnemyComponent& e = Spawned();
    e.dangerousIcon = &icon.AddComponent<platform::UIImage>();
    e.SetEnemySettings(2, 100, 5, 1.0f, 10, false);
    using Systems::Event_System::InteractionEventBus;
    using Systems::Event_System::InteractionEventType;
    // The ranks go up and down so that the icon has to change both ways. Level 2 is dangerous at
    // ranks 0 and 1 but not at 2 or 3.
    for (const auto& [rank, shown] : std::vector<std::pair<int, bool>>{{0, true}, {2, false}, {1, true}, {3, false}}) {
        player.playerRankData.currentRank = rank;
        InteractionEventBus::Publish(InteractionEventType::RankUp);
        EXPECT_EQ(icon.ActiveSelf(), shown) << "rank " << rank;
    }
}

TEST_F(EnemyTest, ARestartedEnemyShowsItsDangerIconFromItsLevelAtOnce) {
    auto& icon = scene.CreateObject("Icon");
    Components::EnemyComponent& e = Spawned();
    e.dangerousIcon = &icon.AddComponent<platform::UIImage>();
    // The second round reuses the enemy restarted in the first, so an icon state left over from
    // rank 0 would show.
    for (const auto& [rank, shown] : std::vector<std::pair<int, bool>>{{0, true}, {2, false}}) {
        player.playerRankData.currentRank = rank;
        e.SetEnemySettings(2, 100, 5, 1.0f, 10, false);
        character->Node().Position({0, 0, 8});
        e.Health(0.0f);
        EXPECT_FALSE(icon.ActiveSelf()) << "a defeated enemy hides its icon";
        // 3.2 s with the player near: the enemy is hidden by now and waits for distance alone.
        Frames(160);
        character->Node().Position({0, 0, -20});
        Frames(3);
        ASSERT_TRUE(e.Object().ActiveSelf());
        EXPECT_EQ(icon.ActiveSelf(), shown) << "level 3 at rank " << rank + 1;
    }
}
