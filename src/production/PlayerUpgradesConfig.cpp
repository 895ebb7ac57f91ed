/*
 * Looks up player upgrade tables by type and reads level values from them; a type without a table
 * throws instead of returning a default.
 */
#include "production/PlayerUpgradesConfig.h"

#include <stdexcept>

namespace Source::Scripts::Configs {

const PlayerUpgradeConfig& PlayerUpgradesConfig::Get(PlayerUpgradeType type) const {
    if (const PlayerUpgradeConfig* table = Find(type)) return *table;
    throw std::out_of_range("the player upgrade tables have none for " + ToString(type));
}

float PlayerUpgradesConfig::GetModifier(PlayerUpgradeType type, int currentLevel) const {
    return Get(type).At(currentLevel).modifier;
}

}  // namespace Source::Scripts::Configs
