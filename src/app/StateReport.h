// The automation protocol's "state": what a test or a tool needs to see of a running game.
#pragma once

#include <nlohmann/json.hpp>

namespace Source::Scripts {
class PlayerData;
}

namespace app {

class GameSession;

nlohmann::json StateReport(GameSession& session);
// The state's "player" block: the record as it is saved.
nlohmann::json PlayerReport(const Source::Scripts::PlayerData& player);

}  // namespace app
