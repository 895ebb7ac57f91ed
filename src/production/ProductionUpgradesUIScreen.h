// The production upgrades window (couriers, employees).
#pragma once

#include "model/Enums.h"
#include "production/ProductionUpgradeButtonComponent.h"
#include "production/UpgradesWindowScreen.h"

namespace Source::Scripts::UI {

class ProductionUpgradesUIScreen
    : public UpgradesWindowScreen<Components::ProductionUpgradeButtonComponent, ProductionUpgradeType> {};

}  // namespace Source::Scripts::UI
