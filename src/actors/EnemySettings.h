// One row of the enemy settings table and the table itself.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/IInjectable.h"

namespace Source::Scripts::Configs {

struct EnemySettings {
    int level = 0;           // the settings level this row is for (0 weaker, 1 equal, 2 stronger)
    int health = 1;          // full health [Limit: > 0]
    float attackRate = 1.0f; // time between two hits on the player [Units: s] [Limit: > 0]
    int damage = 0;          // health the player loses per hit [Limit: >= 0]
    int dollars = 0;         // dollars over the whole health [Limit: >= 0]

    int Level() const { return level; }
    int Health() const { return health; }
    float AttackRate() const { return attackRate; }
    int Damage() const { return damage; }
    int Dollars() const { return dollars; }
};

class EnemySettingsConfig : public Corvane::IInjectable {
public:
    std::vector<EnemySettings> settings;

    // The first row for the level; the table is checked at load to hold levels 0, 1 and 2.
    const EnemySettings& GetEnemySettings(int level) const {
        for (const EnemySettings& row : settings)
            if (row.level == level) return row;
        throw std::out_of_range("the enemy settings table has no row for level " + std::to_string(level));
    }
};

}  // namespace Source::Scripts::Configs
