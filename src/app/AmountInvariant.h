// What automation holds the game to at every moment: the player never holds less than nothing.
// The headless runner checks it after every frame and every command, so a fault that spends
// what is not there stops the run loudly instead of passing unnoticed.
#pragma once

#include <string>

namespace Source::Scripts {
class PlayerData;
}

namespace app {

// Empty while dollars, knives and things are all at least 0; else the ones below 0, dollars
// first ("dollars -10, things -1").
std::string NegativeAmounts(const Source::Scripts::PlayerData& player);

}  // namespace app
