#pragma once

#include "content/Prefabs.h"

namespace content {

// "businessEntrance": where the business is joined. Fields: name, at, yaw, blocker (the
// barrier it removes). A trigger volume with a waiting prisoner and a bubble over him.
BuildStep ReadBusinessEntrance(const JsonReader& placement, LevelParse& parse);

}  // namespace content
