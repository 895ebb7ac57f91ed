// The protocol's walk_to: plans a path on the navigation mesh to a named object or a point and
// steers the joystick along it frame by frame, as a player's thumb would (the character moves
// only through the stick), until the player's interaction trigger touches one of the object's
// trigger volumes, or the character stands within kArrivalRadius of the point, or the timeout
// of game time has passed.
#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

class WalkToCommand {
public:
    // How near the character's feet must come to a position, measured on the floor. [Units: m]
    static constexpr float kArrivalRadius = 0.3f;  // as SteeringGoal::kArrivalRadius

    explicit WalkToCommand(GameSession& session) : session_(&session) {}

    // {"ok":true,"reached":B,"time":T} with T the game time at the end; a request that is
    // wrong, or a goal without a way there, is answered {"ok":false,"error":...} before any
    // frame runs.
    // afterFrame is asked after every frame walked; false stops the walk there.
    nlohmann::json Run(const nlohmann::json& request, const std::function<bool()>& afterFrame = {});

private:
    GameSession* session_;
};

}  // namespace app
