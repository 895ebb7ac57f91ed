#pragma once

#include "content/LevelContext.h"

namespace content {

// The player upgrades window: a row per upgrade (name, level slider, price, buy button, a
// "MAX" plate over the price and button at the top level) and a close button. Closed at start.
void BuildPlayerUpgradesScreen(LevelBuild& build, platform::SceneObject& canvas);

}  // namespace content
