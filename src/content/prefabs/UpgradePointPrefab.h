#pragma once

#include "content/Prefabs.h"

namespace content {

// "playerUpgradePoint": a pad on the floor; standing on it opens the player upgrades window.
// Fields: name, at, yaw.
BuildStep ReadPlayerUpgradePoint(const JsonReader& placement, LevelParse& parse);

}  // namespace content
