/*
 * Looks up upgrade values by type and level, throwing when a type has no table or a table has no
 * entries.
 */
#include "production/PlayerUpgradesConfig.h"

#include <algorithm>
#include <stdexcept>

namespace Source::Scripts::Configs {

const PlayerUpgrade& PlayerUpgradeConfig::At(int level) const {
    // Tested before the clamp, whose upper bound would be -1 here, below its lower bound of 0.
    if (upgrades.empty()) throw std::out_of_range("the " + ToString(type) + " upgrade table has no levels");
    // With five entries, level 7 reads entry 4 and level -1 reads entry 0.
    return upgrades[static_cast<std::size_t>(std::clamp(level, 0, MaxLevel()))];
}

const PlayerUpgradeConfig& PlayerUpgradesConfig::Get(PlayerUpgradeType type) const {
    for (const PlayerUpgradeConfig& c : upgradeConfigs)
        if (c.type == type) return c;
    throw std::out_of_range("the player upgrade tables have none for " + ToString(type));
}

float PlayerUpgradesConfig::GetModifier(PlayerUpgradeType type, int currentLevel) const {
    return Get(type).At(currentLevel).modifier;
}

}  // namespace Source::Scripts::Configs
