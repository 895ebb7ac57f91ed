// The production upgrade price tables: for each type, the price of leaving every level.
// Entry i belongs to level i; with N entries the levels run from 0 to N - 1.
#pragma once

#include <vector>

#include "framework/IInjectable.h"
#include "model/Enums.h"

namespace Source::Scripts::Configs {

struct ProductionUpgrade {
    // The price of the level above this one [Units: dollars] [Limit: >= 0]; shown but never
    // charged on the last entry.
    int nextUpgradePrice = 0;

    int NextUpgradePrice() const { return nextUpgradePrice; }
};

struct ProductionUpgradeConfig {
    ProductionUpgradeType type = ProductionUpgradeType::Courier;
    std::vector<ProductionUpgrade> upgrades;  // [Limit: at least one entry]

    ProductionUpgradeType Type() const { return type; }
    const std::vector<ProductionUpgrade>& Upgrades() const { return upgrades; }
};

class ProductionUpgradesConfig : public Corvane::IInjectable {
public:
    std::vector<ProductionUpgradeConfig> productionConfigs;

    // The price of leaving the level; a level beyond the table (a save from a longer one)
    // reads the last entry. 0 for a type without a table.
    int GetPrice(ProductionUpgradeType type, int level) const;
    // The number of entries of the type's table (the top level is one less).
    int GetMaxLevel(ProductionUpgradeType type) const;

private:
    const ProductionUpgradeConfig* Find(ProductionUpgradeType type) const;
};

}  // namespace Source::Scripts::Configs
