// The player upgrade tables: for each upgrade type, the value in force at every level and the
// price of the next level. Entry i belongs to level i; the last entry is the maximum level.
#pragma once

#include <vector>

#include "framework/IInjectable.h"
#include "model/Enums.h"

namespace Source::Scripts::Configs {

struct PlayerUpgrade {
    // Weapon: damage per hit and reward factor; Speed: seconds between hits [Units: s]
    // [Limit: > 0]; Health: the full health [Limit: >= 1, whole numbers count].
    float modifier = 0.0f;
    // The price of the level above this one [Units: dollars] [Limit: >= 0]; shown but never
    // charged on the last entry.
    int nextUpgradePrice = 0;

    float Modifier() const { return modifier; }
    int NextUpgradePrice() const { return nextUpgradePrice; }
};

struct PlayerUpgradeConfig {
    PlayerUpgradeType type = PlayerUpgradeType::Weapon;
    std::vector<PlayerUpgrade> upgrades;  // [Limit: at least one entry]

    PlayerUpgradeType Type() const { return type; }
    const std::vector<PlayerUpgrade>& Upgrades() const { return upgrades; }
    int MaxLevel() const { return static_cast<int>(upgrades.size()) - 1; }
    // The entry of a level; a level beyond the table (a save from a longer one) reads the last.
    const PlayerUpgrade& At(int level) const;
};

class PlayerUpgradesConfig : public Corvane::IInjectable {
public:
    std::vector<PlayerUpgradeConfig> upgradeConfigs;

    const std::vector<PlayerUpgradeConfig>& GetAll() const { return upgradeConfigs; }
    // The first table of the type; the loader makes sure every type has one.
    const PlayerUpgradeConfig& Get(PlayerUpgradeType type) const;
    float GetModifier(PlayerUpgradeType type, int currentLevel) const;
};

}  // namespace Source::Scripts::Configs
