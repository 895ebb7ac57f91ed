/*
 * Turns the raw stick of the InputSource into a deflection no longer than 1, worked out on each
 * call.
 */
#include "platform/ui/Joystick.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/UIRect.h"

namespace platform {

glm::vec2 Joystick::Deflection() const {
    const InputSource* input = GetEngine().FindService<InputSource>();
    if (!input || !IsShownOnScreen(*this)) return glm::vec2(0.0f);
    const glm::vec2 d = input->Stick();
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return glm::vec2(0.0f);
    const float length = glm::length(d);
    // (3, 4) has length 5 and becomes (0.6, 0.8); shorter deflections keep their length, so half a
    // push stays half.
    return length > 1.0f ? d / length : d;
}

void Joystick::OnEnable() { GetScene().Track(*this, true); }
void Joystick::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
