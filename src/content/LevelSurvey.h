// Builds a level in an engine of its own with its navigation mesh, and takes its plan: the
// floors, walls and triggers from above, the places a player goes and the shortest ways
// between them with the unlock points they cross, what the navigation mesh cannot reach and
// which world labels a wall hides from the camera.
#pragma once

#include "content/Level.h"
#include "content/LevelPlan.h"

namespace content {

class LevelSurvey {
public:
    // How near the character's middle must pass an unlock point for its 1 x 1 m interaction
    // volume to touch it. Walking through a zone's point pays into it; a cell's point takes
    // money only from a player standing still on it, where a way ends. [Units: m]
    static constexpr float kTouchReach = 0.5f;
    // The farthest a place's nearest mesh point may lie from it and still count as reached. [Units: m]
    static constexpr float kReachSlack = 0.6f;

    // Throws ContentError when the level's navigation mesh cannot be baked.
    static LevelPlan Take(const Level& level);
};

}  // namespace content
