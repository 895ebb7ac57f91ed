// The player upgrade tables: for each upgrade type, the value in force at every level and the
// price of the next level.
#pragma once

#include <vector>

#include "model/Enums.h"
#include "production/UpgradeTable.h"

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

using PlayerUpgradeConfig = UpgradeTable<PlayerUpgradeType, PlayerUpgrade>;

class PlayerUpgradesConfig : public UpgradeTables<PlayerUpgradeType, PlayerUpgrade> {
public:
    std::vector<PlayerUpgradeConfig> upgradeConfigs;

    const std::vector<PlayerUpgradeConfig>& GetAll() const { return upgradeConfigs; }
    // The first table of the type; the loader makes sure every type has one.
    const PlayerUpgradeConfig& Get(PlayerUpgradeType type) const;
    float GetModifier(PlayerUpgradeType type, int currentLevel) const;

protected:
    const std::vector<PlayerUpgradeConfig>& Tables() const override { return upgradeConfigs; }
};

}  // namespace Source::Scripts::Configs
