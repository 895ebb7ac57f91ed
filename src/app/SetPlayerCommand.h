// The protocol's set: merges fields named as in the state's player block into the live player
// record through the record's own setters, then saves it. The whole request is checked first:
// an unknown field or a wrong type is refused and nothing changes. The record changes at once;
// the scene follows what it shows (a zone's gate, a cell's door, an upgrade in force) from the
// next restart, so a test sets up a game with a set and then a restart.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

class SetPlayerCommand {
public:
    explicit SetPlayerCommand(GameSession& session) : session_(&session) {}

    // {"ok":true,"player":{...}} with the record as the state reports it, or
    // {"ok":false,"error":...}.
    nlohmann::json Run(const nlohmann::json& request);

private:
    GameSession* session_;
};

}  // namespace app
