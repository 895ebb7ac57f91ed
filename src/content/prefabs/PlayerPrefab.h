#pragma once

#include "content/Prefabs.h"

namespace content {

// "player": the character, where the game starts (and respawns). Fields: name, at, yaw.
BuildStep ReadPlayer(const JsonReader& placement, LevelParse& parse);

}  // namespace content
