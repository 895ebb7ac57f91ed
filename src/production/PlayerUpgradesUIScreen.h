// The player upgrades window (weapon, speed, health).
#pragma once

#include "model/Enums.h"
#include "production/PlayerUpgradeButtonComponent.h"
#include "production/UpgradesWindowScreen.h"

namespace Source::Scripts::UI {

class PlayerUpgradesUIScreen
    : public UpgradesWindowScreen<Components::PlayerUpgradeButtonComponent, PlayerUpgradeType> {};

}  // namespace Source::Scripts::UI
