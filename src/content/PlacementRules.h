// The placement rules a level must keep, judged on its plan; each fault is one line naming the
// level file, the object and what is wrong:
//  - no unlock point on the ways between the places a player goes;
//  - a cell's trigger volume inside its walls, not reaching past its door;
//  - no two trigger volumes of different objects overlapping;
//  - every place reachable on the navigation mesh from the player's start, every zone open;
//  - no world label hidden from the camera behind a wall.
#pragma once

#include <string>
#include <vector>

#include "content/LevelPlan.h"

namespace content {

std::vector<std::string> CheckPlacement(const LevelPlan& plan);

}  // namespace content
