// One row of the production upgrades window; unlike the player's rows it has no level slider.
#pragma once

#include "model/Enums.h"
#include "production/UpgradeButtonComponent.h"

namespace Source::Scripts::Components {

class ProductionUpgradeButtonComponent : public UpgradeButtonComponent<ProductionUpgradeType> {};

}  // namespace Source::Scripts::Components
