#pragma once

#include "content/LevelContext.h"

namespace content {

// The offer to join the business: a dark backdrop, a panel with the price, a join button and a
// close button. Closed at start.
void BuildJoinBusinessScreen(LevelBuild& build, platform::SceneObject& canvas);

}  // namespace content
