#pragma once

#include "content/LevelContext.h"

namespace content {

// The canvas with the UI manager and the screens that are always there: the HUD and the
// joystick screen, both open during the Game state, and the layer floating amount labels
// show on.
void BuildScreens(LevelBuild& build);

}  // namespace content
