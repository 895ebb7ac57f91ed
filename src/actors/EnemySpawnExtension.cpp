#include "actors/EnemySpawnExtension.h"

namespace Source::Scripts::Extensions {

namespace {
// A uniform whole number from a to b, both included.
int Between(platform::Random& random, int a, int b) { return random.Range(a, b + 1); }
}  // namespace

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

}  // namespace Source::Scripts::Extensions
