#pragma once

#include "content/LevelContext.h"

namespace content {

// The prefabs the game copies while it runs: the enemy (two looks), the loot item and
// the floating amount label.
void BuildTemplates(LevelBuild& build);

}  // namespace content
