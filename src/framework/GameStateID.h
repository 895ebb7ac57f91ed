#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane {

enum class GameStateID : std::int32_t {
    Loading = 0,
    Menu = 1,
    Game = 2,
    Pause = 3,
    Result = 10,
    Shop = 20,
    Settings = 30,
};

// The enumeration name ("Game"); an id outside the list gives its number.
std::string ToString(GameStateID id);

}  // namespace Corvane
