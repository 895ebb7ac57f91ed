#pragma once

#include "content/Prefabs.h"

namespace content {

// "safe": where couriers pay for knives. Fields: name, at, yaw, coinCount (the coins its
// balance is paid out in, 0 to 100, default 10).
BuildStep ReadSafe(const JsonReader& placement, LevelParse& parse);

}  // namespace content
