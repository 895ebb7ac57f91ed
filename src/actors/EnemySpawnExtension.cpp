/*
 * Rolls a level for an enemy around the player's rank, picks the matching settings row and writes
 * both to the enemy. GetEnemySettings makes a free roll first and replaces it when stronger
 * enemies are not allowed. SetEnemySettings supplies the live rank and count, then raises the
 * count for the next roll.
 */
#include "actors/EnemySpawnExtension.h"

#include "actors/EnemyComponent.h"
#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace Source::Scripts::Extensions {

namespace {
// A uniform whole number from a to b, both included.
int Between(platform::Random& random, int a, int b) { return random.Range(a, b + 1); }
}  // namespace

// Range leaves out its upper bound, so rank 5 rolls 3 to 6: 3 and 4 use row 0, 5 uses row 1 and 6
// uses row 2. Below rank 2 the level is 0 to 2 whatever the rank, and serves directly as the row.
void EnemySpawnExtension::CalculateLevels(int r, platform::Random& random, int& lvl, int& visualLvl) {
    if (r >= 2) {
        visualLvl = random.Range(r - levelDifference, r + levelDifference);
        const int difference = visualLvl - r;
        lvl = difference <= -1 ? 0 : difference == 0 ? 1 : 2;
    } else {
        lvl = visualLvl = Between(random, 0, 2);
    }
}

EnemyRoll EnemySpawnExtension::GetEnemySettings(int r, int countDangerousEnemies, bool canDangerous,
                               const Configs::EnemySettingsConfig& table, platform::Random& random) {
    EnemyRoll roll;
    CalculateLevels(r, random, roll.settingsLevel, roll.level);
    // At or above the cap no stronger enemy is rolled (">=": a count past the cap must not
    // open the door again).
    if (countDangerousEnemies >= maxDangerous || !canDangerous) {
        // Rank 1 gives level 0 or 1, and a negative rank is treated as 0. From rank 2 on the level
        // is the rank or one below: rank 5 gives 5 with row 1, or 4 with row 0.
        if (r <= 1) {
            roll.level = roll.settingsLevel = Between(random, 0, r < 0 ? 0 : r);
        } else {
            roll.level = Between(random, r - 1, r);
            roll.settingsLevel = roll.level >= r ? 1 : 0;
        }
    }
    roll.isDangerous = roll.level > r;
    roll.settings = table.GetEnemySettings(roll.settingsLevel);
    return roll;
}

// Needs Init to have run, because the waypoints are matched against the enemy's spawn zone.
void EnemySpawnExtension::SetEnemySettings(Components::EnemyComponent& enemy,
                                           const Configs::EnemySettingsConfig& table, bool canDangerous) {
    GameData& game = *Corvane::Bootstrap::GameData();
    enemy.pointsOnMap.clear();
    for (Components::NPCPointComponent* p : game.npcPointComponents)
        if (p->ZoneType() == enemy.SpawnZoneType()) enemy.pointsOnMap.push_back(p);
    const int rank = Corvane::Bootstrap::PlayerData()->playerRankData.currentRank;
    const EnemyRoll roll =
        GetEnemySettings(rank, game.countDangerousEnemies, canDangerous, table, enemy.GetEngine().Rng());
    enemy.SetEnemySettings(roll.level, roll.settings.health, roll.settings.damage, roll.settings.attackRate,
                           roll.settings.dollars, roll.isDangerous);
    // The flag and the count must change together: a defeat lowers the count by this flag.
    enemy.IsDangerous(roll.isDangerous);
    if (roll.isDangerous) ++game.countDangerousEnemies;
}

}  // namespace Source::Scripts::Extensions
