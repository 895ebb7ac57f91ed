/*
 * Turns a state id into text with a switch; a value that no case names falls past it to decimal
 * digits, so 7 gives "7".
 */
#include "framework/GameStateID.h"

namespace Corvane {

std::string ToString(GameStateID id) {
    switch (id) {
        case GameStateID::Loading: return "Loading";
        case GameStateID::Menu: return "Menu";
        case GameStateID::Game: return "Game";
        case GameStateID::Pause: return "Pause";
        case GameStateID::Result: return "Result";
        case GameStateID::Shop: return "Shop";
        case GameStateID::Settings: return "Settings";
    }
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace Corvane
