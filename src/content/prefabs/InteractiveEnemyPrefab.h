#pragma once

#include "content/Prefabs.h"

namespace content {

// "interactiveEnemy": a prisoner standing at its place until first hit. Fields: name, at,
// yaw, zone (whose waypoints it runs between), movable [bool, default true].
BuildStep ReadInteractiveEnemy(const JsonReader& placement, LevelParse& parse);

}  // namespace content
