#pragma once

#include "content/LevelContext.h"

namespace content {

// The production upgrades window: a row per upgrade (name, price, buy button, a "MAX" plate
// over the price and button at the top level) and a close button. Closed at start.
void BuildProductionUpgradesScreen(LevelBuild& build, platform::SceneObject& canvas);

}  // namespace content
