// The production upgrade price tables: for each type, the price of leaving every level.
#pragma once

#include <vector>

#include "model/Enums.h"
#include "production/UpgradeTable.h"

namespace Source::Scripts::Configs {

struct ProductionUpgrade {
    // The price of the level above this one [Units: dollars] [Limit: >= 0]; shown but never
    // charged on the last entry.
    int nextUpgradePrice = 0;

    int NextUpgradePrice() const { return nextUpgradePrice; }
};

using ProductionUpgradeConfig = UpgradeTable<ProductionUpgradeType, ProductionUpgrade>;

class ProductionUpgradesConfig : public UpgradeTables<ProductionUpgradeType, ProductionUpgrade> {
public:
    std::vector<ProductionUpgradeConfig> productionConfigs;

protected:
    const std::vector<ProductionUpgradeConfig>& Tables() const override { return productionConfigs; }
};

}  // namespace Source::Scripts::Configs
