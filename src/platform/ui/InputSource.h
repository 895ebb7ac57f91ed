// What the player's hands say this frame, written by whoever reads the device: the desktop
// backend (mouse drag, touch, keys, gamepad stick) or the headless automation ("stick").
#pragma once

#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/EngineService.h"

namespace platform {

// Buttons and keys read as held or not (the tutorial's debug steps wait for them).
enum class HeldInput { PrimaryPointer, SecondaryPointer, Space };

class InputSource : public EngineService {
public:
    // The stick as the device gives it: x right, y up; the joystick clamps it to length 1.
    glm::vec2 Stick() const { return stick_; }
    void Stick(glm::vec2 deflection) { stick_ = deflection; }

    bool Held(HeldInput input) const { return held_[static_cast<std::size_t>(input)]; }
    void Held(HeldInput input, bool down) { held_[static_cast<std::size_t>(input)] = down; }

private:
    glm::vec2 stick_{0.0f};
    std::array<bool, 3> held_{};
};

}  // namespace platform
