#pragma once

#include "content/Prefabs.h"

namespace content {

// "shop": buys one kind of loot. Fields: name, at, yaw, lootType (Things or Knife), zone
// (the zone it stands in).
BuildStep ReadShop(const JsonReader& placement, LevelParse& parse);

}  // namespace content
