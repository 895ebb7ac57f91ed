// `cellblock --map FILE.png`: the level from above. Floors by zone, walls and blockers, every
// trigger volume and the placed objects' names, the navigation mesh, spawn points and
// waypoints, the ways between the places a player goes with the unlock points they cross in
// red; from a data dir, what the player's record has bought.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace app {

// Throws content::ContentError for data files at fault; 1 (and why, on err) when the picture
// cannot be written or the record cannot be read.
int DrawLevelMap(const std::filesystem::path& assetsDir, const std::filesystem::path& png,
                 const std::optional<std::filesystem::path>& dataDir, std::ostream& out, std::ostream& err);

}  // namespace app
