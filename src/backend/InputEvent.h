// One thing the player's hands did, as the backend reads it from the device: a pointer (the
// mouse or a finger) going down, moving or lifting, a movement key, or the gamepad's left stick.
// Points are pixels of the drawable from the bottom-left, y up, like the UI's.
#pragma once

#include <glm/glm.hpp>

namespace backend {

enum class MoveKey { Up, Down, Left, Right };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, PadStick };
    Kind kind = Kind::PointerMove;
    int pointer = 0;          // which mouse or finger (pointer events)
    glm::vec2 pixels{0.0f};   // where (pointer events) [Units: px]
    MoveKey key = MoveKey::Up;
    bool down = false;        // pressed or released (key events)
    glm::vec2 stick{0.0f};    // the pad's left stick, x right and y up, each in [-1, 1]
};

}  // namespace backend
