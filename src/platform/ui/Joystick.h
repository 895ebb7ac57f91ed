// The on-screen joystick: a deflection, x right and y up on the screen, of length 0 (at rest)
// to 1 (full), read from the engine's InputSource. A joystick that is not shown reads at rest.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Joystick : public Component {
public:
    Joystick() = default;
    Joystick(const Joystick& other) = default;

    glm::vec2 Deflection() const;
    // How far the handle travels for a full deflection, for drawing.
    // [Units: canvas units] [Limit: > 0]
    float Radius() const { return radius_; }
    void Radius(float units) { radius_ = units; }

    // Listed in the scene while enabled: the window reads its radius every poll.
    void OnEnable() override;
    void OnDisable() override;

private:
    float radius_ = 150.0f;
};

}  // namespace platform
