// What the navigation mesh is baked from: plain boxes in world space. Floors are walkable on
// top; obstacles carve out of the floor what they stand on (plus the agents' radius); zones
// mark parts of the floor that can be closed and reopened at run time (a barrier).
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct NavBox {
    glm::vec3 center{0.0f};                    // [Units: m] world
    glm::vec3 size{1.0f};                      // full size along its own axes [Units: m]
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct NavZone {
    NavBox box;  // only its footprint and height range count
    int id = 1;  // [Limit: 1..62]
};

struct NavMeshSource {
    std::vector<NavBox> floors;
    std::vector<NavBox> obstacles;
    std::vector<NavZone> zones;
};

}  // namespace platform
