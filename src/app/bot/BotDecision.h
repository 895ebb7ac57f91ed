// What the autopilot does next, as a player would put it: walk somewhere (to touch an object,
// to stand at a spot, to stay near a moving enemy), press a button, or wait.
#pragma once

#include <string>

#include <glm/vec3.hpp>

namespace app::bot {

struct BotDecision {
    enum class Kind { Wait, WalkToObject, WalkToPoint, StayNear, Press };

    Kind kind = Kind::Wait;
    std::string target;      // the object or button name; empty for a point or a wait
    glm::vec3 point{0.0f};   // WalkToPoint
    float radius = 1.5f;     // StayNear: how near [Units: m]
    std::string why;         // the log line, "walking to ThingsShop to sell 12 things"

    // Two decisions with the same key are the same move (a new count in `why` is not news).
    std::string Key() const {
        return std::to_string(static_cast<int>(kind)) + ":" + target + ":" +
               (kind == Kind::WalkToPoint ? std::to_string(static_cast<int>(point.x * 10.0f)) + "," +
                                                std::to_string(static_cast<int>(point.z * 10.0f))
                                          : std::string());
    }
};

}  // namespace app::bot
