// The level roll of a new enemy against the player's rank: most are weaker or equal, a few
// one level stronger (dangerous) while fewer than five dangerous ones are about.
#pragma once

#include "actors/EnemySettings.h"

namespace platform {
class Random;
}

namespace Source::Scripts::Components {
class EnemyComponent;
}

namespace Source::Scripts::Extensions {

struct EnemyRoll {
    int level = 0;          // the shown level (its label shows level + 1)
    int settingsLevel = 0;  // the row of the settings table
    bool isDangerous = false;
    Configs::EnemySettings settings;
};

struct EnemySpawnExtension {
    static constexpr int levelDifference = 2;
    static constexpr int maxDangerous = 5;

    // The first half of the roll: shown and settings level, a stronger one possible.
    static void CalculateLevels(int playerRank, platform::Random& random, int& lvl, int& visualLvl);
    // A new enemy's waypoints (those of its zone), rolled level and settings, against the
    // player's saved rank; counts it when it is dangerous.
    static void SetEnemySettings(Components::EnemyComponent& enemy, const Configs::EnemySettingsConfig& table,
                                 bool canDangerous);
    // The whole roll against a rank and the dangerous enemies about.
    static EnemyRoll GetEnemySettings(int playerRank, int countDangerousEnemies, bool canDangerous,
                                      const Configs::EnemySettingsConfig& table, platform::Random& random);
};

}  // namespace Source::Scripts::Extensions
