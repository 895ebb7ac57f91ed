// An outline drawn around the object's meshes (enemies). It shows while the component is
// enabled and its object active: Enabled(false) turns it off.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Outline : public Component {
public:
    Outline() = default;
    explicit Outline(glm::vec4 color, float width = 4.0f) : color_(color), width_(width) {}
    Outline(const Outline& other) = default;

    glm::vec4 Color() const { return color_; }
    void Color(glm::vec4 rgba) { color_ = rgba; }
    // [Units: px] [Limit: >= 0]
    float Width() const { return width_; }
    void Width(float pixels) { width_ = pixels; }
    bool Shown() const { return IsActiveAndEnabled(); }

    // Listed in the scene while enabled: the window draws it every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 color_{1.0f, 0.2f, 0.2f, 1.0f};
    float width_ = 4.0f;
};

}  // namespace platform
