#pragma once

#include "content/Prefabs.h"

namespace content {

// "camera": the view of the prison. Fields: name, at, yaw, pitch [degrees, looking down],
// fov [degrees], main [bool], follow (the name of an object it keeps its offset to),
// damping [s].
BuildStep ReadCamera(const JsonReader& placement, LevelParse& parse);

}  // namespace content
