// Reads SDL's events into the backend's InputEvents: the left mouse button and its motion,
// fingers (SDL's touch events; the mouse events SDL makes up from touches are left out so a
// touch counts once), WASD and the arrows, and a game controller's left stick.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "backend/InputEvent.h"

union SDL_Event;

namespace backend {

// How a window's points map to the drawable's pixels (they differ on high-density screens).
struct PointerSpace {
    glm::ivec2 windowPoints{1};    // [Units: points]
    glm::ivec2 drawablePixels{1};  // [Units: px]
};

class SdlInputReader {
public:
    static constexpr int kMousePointer = -1;

    // The event as the mapper sees it; nothing for events that do not steer or press.
    std::optional<InputEvent> Read(const SDL_Event& event, PointerSpace space);

private:
    glm::vec2 stick_{0.0f};
};

}  // namespace backend
