#pragma once

#include "content/Prefabs.h"

namespace content {

// "cell": a 6 x 6 m prison cell whose doorway is at `at`, the room behind it (yaw 90 faces
// the doorway east). Fields: name, at, yaw, needBuy, cellType.
BuildStep ReadCell(const JsonReader& placement, LevelParse& parse);

}  // namespace content
