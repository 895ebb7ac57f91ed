/*
 * Looks up upgrade prices and table sizes by type; when a type is listed twice, the first table
 * counts.
 */
#include "production/ProductionUpgradesConfig.h"

#include <algorithm>

namespace Source::Scripts::Configs {

const ProductionUpgradeConfig* ProductionUpgradesConfig::Find(ProductionUpgradeType type) const {
    for (const ProductionUpgradeConfig& c : productionConfigs)
        if (c.type == type) return &c;
    return nullptr;
}

// With three entries, level 5 reads entry 2 and level -1 reads entry 0.
int ProductionUpgradesConfig::GetPrice(ProductionUpgradeType type, int level) const {
    const ProductionUpgradeConfig* c = Find(type);
    if (!c || c->upgrades.empty()) return 0;
    const int last = static_cast<int>(c->upgrades.size()) - 1;
    return c->upgrades[static_cast<std::size_t>(std::clamp(level, 0, last))].nextUpgradePrice;
}

// The 0 for a missing table keeps its price of 0 from being a free purchase, as the shop requires
// level < 0 - 1.
int ProductionUpgradesConfig::GetMaxLevel(ProductionUpgradeType type) const {
    const ProductionUpgradeConfig* c = Find(type);
    return c ? static_cast<int>(c->upgrades.size()) : 0;
}

}  // namespace Source::Scripts::Configs
