// The root of a screen-space UI: every widget below it is laid out in canvas units, which are
// pixels of the reference resolution scaled to the screen's height (a portrait game keeps its
// layout on any window height).
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Canvas : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    // The design size the layout was made for. [Units: canvas units] [Limit: both > 0]
    glm::vec2 ReferenceResolution() const { return reference_; }
    void ReferenceResolution(glm::vec2 size) { reference_ = size; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The whole screen in canvas units.
    glm::vec2 Size() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / ScaleFactor(); }

private:
    glm::vec2 reference_{1080.0f, 1920.0f};
};

}  // namespace platform
