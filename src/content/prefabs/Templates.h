#pragma once

#include "content/LevelContext.h"

namespace content {

// The prefabs the game copies while it runs: the enemy (two looks) and the loot item.
void BuildTemplates(LevelBuild& build);

}  // namespace content
