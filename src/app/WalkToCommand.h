// The protocol's walk_to: plans a path on the navigation mesh to a named object or a point and
// steers the joystick along it frame by frame, as a player's thumb would (the character moves
// only through the stick), until the player's interaction trigger touches one of the object's
// trigger volumes, or the character stands within kArrivalRadius of the point, or the timeout
// of game time has passed.
#pragma once

#include <functional>
#include <utility>

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

class WalkToCommand {
public:
    // How near the character's feet must come to a position, measured on the floor. [Units: m]
    static constexpr float kArrivalRadius = 0.3f;

    // afterFrame is asked after every frame the walk runs; false ends the walk there (a run
    // held to an invariant stops at the frame that broke it).
    explicit WalkToCommand(GameSession& session, std::function<bool()> afterFrame = {})
        : session_(&session), afterFrame_(std::move(afterFrame)) {}

    // {"ok":true,"reached":B,"time":T} with T the game time at the end; a request that is
    // wrong, or a goal without a way there, is answered {"ok":false,"error":...} before any
    // frame runs.
    nlohmann::json Run(const nlohmann::json& request);

private:
    GameSession* session_;
    std::function<bool()> afterFrame_;
};

}  // namespace app
