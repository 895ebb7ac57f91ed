// What the player's hands say this frame, written by whoever reads the device: the desktop
// backend (mouse drag, touch, keys, gamepad stick) or the headless automation ("stick").
#pragma once

#include <glm/glm.hpp>

#include "platform/EngineService.h"

namespace platform {

class InputSource : public EngineService {
public:
    // The stick as the device gives it: x right, y up; the joystick clamps it to length 1.
    glm::vec2 Stick() const { return stick_; }
    void Stick(glm::vec2 deflection) { stick_ = deflection; }

private:
    glm::vec2 stick_{0.0f};
};

}  // namespace platform
