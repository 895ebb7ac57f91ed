#pragma once

#include "content/Prefabs.h"

namespace content {

// "courier": a business courier waiting at its spot; a prisoner figure that can be hit but
// does not roam, with a busy marker and a collection bar over it. Fields: name, at, yaw.
BuildStep ReadCourier(const JsonReader& placement, LevelParse& parse);

}  // namespace content
