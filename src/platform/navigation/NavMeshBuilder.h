// Recast: voxelises the source boxes and builds the Detour mesh data. Floor tops are
// walkable; obstacles, rasterised as unwalkable, take their footprint out of the floor, and
// the result is eroded by the agents' radius.
#pragma once

#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace platform {

struct NavBakeResult {
    std::vector<unsigned char> data;  // Detour mesh data; empty on failure
    std::string error;                // why it failed
};

NavBakeResult BakeNavMeshData(const NavMeshSource& source, const NavMeshSettings& settings);

}  // namespace platform
