// One thing the player's hands did, as the backend reads it from the device: a pointer (the
// mouse or a finger) going down, moving or lifting, a movement key, the gamepad's left stick, or
// a button or key that is only read as held (the right mouse button, space).
// Points are pixels of the drawable from the bottom-left, y up, like the UI's.
#pragma once

#include <glm/glm.hpp>

#include "platform/ui/InputSource.h"

namespace backend {

enum class MoveKey { Up, Down, Left, Right };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, PadStick, Held };
    Kind kind = Kind::PointerMove;
    int pointer = 0;          // which mouse or finger (pointer events)
    glm::vec2 pixels{0.0f};   // where (pointer events) [Units: px]
    MoveKey key = MoveKey::Up;
    platform::HeldInput held = platform::HeldInput::Space;  // which (held events)
    bool down = false;        // pressed or released (key and held events)
    glm::vec2 stick{0.0f};    // the pad's left stick, x right and y up, each in [-1, 1]
};

}  // namespace backend
