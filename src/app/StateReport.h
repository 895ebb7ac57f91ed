// The automation protocol's "state": what a test or a tool needs to see of a running game.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class GameSession;

nlohmann::json StateReport(GameSession& session);

}  // namespace app
