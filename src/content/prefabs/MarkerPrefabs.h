#pragma once

#include "content/Prefabs.h"

namespace content {

// "spawnPoint": an enemy is created here. Fields: name, at, yaw, zone.
BuildStep ReadSpawnPoint(const JsonReader& placement, LevelParse& parse);
// "npcPoint": a waypoint roaming enemies stand on. Fields: name, at, zone, face ([x, z] the
// point an enemy faces on arrival; default one metre north).
BuildStep ReadNpcPoint(const JsonReader& placement, LevelParse& parse);

}  // namespace content
