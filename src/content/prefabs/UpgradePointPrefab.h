#pragma once

#include "content/Prefabs.h"

namespace content {

// "playerUpgradePoint": a pad on the floor; standing on it opens the player upgrades window.
// Fields: name, at, yaw.
BuildStep ReadPlayerUpgradePoint(const JsonReader& placement, LevelParse& parse);

// "productionUpgradePoint": a pad with a sign; gray until the business is joined, then
// standing on it opens the production upgrades window. Fields: name, at, yaw.
BuildStep ReadProductionUpgradePoint(const JsonReader& placement, LevelParse& parse);

}  // namespace content
