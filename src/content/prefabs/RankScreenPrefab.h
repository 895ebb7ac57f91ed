#pragma once

#include "content/LevelContext.h"

namespace content {

// The rank: a progress bar at the top (the slider and the rank labels in it; hidden from the
// start) and the reward window with its claim button, at scale 0 until a rank-up.
void BuildPlayerRankScreen(LevelBuild& build, platform::SceneObject& canvas);

}  // namespace content
