// Marks the trigger volume of the player upgrade point: touching it opens the upgrades window.
#pragma once

#include "platform/Component.h"

namespace Source::Scripts::Components {

class PlayerUpgradePointComponent : public platform::Component {};

}  // namespace Source::Scripts::Components
