// The blocks of the automation state, one function each, grouped in files by what they show:
// the tutorial, the screen (HUD, windows, pop-ups), the business (safe, couriers, lines), the
// prison (doors, zone points, loot pool) and the world (camera, combat, game state, objects).
// Each reads the game's own records and components and changes nothing.
#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Scene;
}

namespace Source::Scripts {
class GameData;
}

namespace app::state {

using Source::Scripts::GameData;

nlohmann::json Tutorial(const platform::Scene& scene, const GameData& game);

nlohmann::json Hud();
nlohmann::json Windows();
nlohmann::json PopUps(const GameData& game);

nlohmann::json Safe(const GameData& game);
nlohmann::json Couriers(const GameData& game);
nlohmann::json ProductionLines(const GameData& game);

nlohmann::json Doors(const GameData& game);
nlohmann::json ZonePoints(const GameData& game);
nlohmann::json LootPool(const platform::Scene& scene, const GameData& game);

nlohmann::json Camera();
// `dangerous`: the enemies that would hit back now, at the player's rank.
nlohmann::json Combat(const platform::Scene& scene, const GameData& game);
// The player's rank, 0 without a record.
int PlayerRank();
nlohmann::json GameStates();
nlohmann::json Objects(const platform::Scene& scene, const GameData& game);

}  // namespace app::state
