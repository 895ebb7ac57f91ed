// The root of a UI: every widget below it is laid out in canvas units. On the screen (the
// default) they are pixels of the reference resolution scaled to the screen's height, so a
// portrait layout keeps on any window; on a touch screen turned to landscape they keep their
// portrait size (the short side matches the reference's), as fingers do not shrink. The
// screen's safe area is the canvas: its insets stay clear. A world-space canvas stands in the scene instead (bars
// and labels over enemies): a rect of WorldSize units centred on its node, whose scale turns
// units into metres.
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
    bool WorldSpace() const { return worldSpace_; }
    void WorldSpace(bool on) { worldSpace_ = on; }
    // The rect of a world-space canvas. [Units: canvas units] [Limit: both > 0]
    glm::vec2 WorldSize() const { return worldSize_; }
    void WorldSize(glm::vec2 size) { worldSize_ = size; }

    // Screen pixels per canvas unit (1 for a world-space canvas).
    float ScaleFactor() const;
    // The screen's safe area, or the world-space rect, in canvas units.
    glm::vec2 Size() const;
    // Where the screen-space canvas starts: the safe area's bottom-left corner. [Units: px]
    glm::vec2 ScreenOrigin() const;
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / ScaleFactor(); }

    // Listed in the scene while enabled: the window draws it every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 reference_{1080.0f, 1920.0f};
    glm::vec2 worldSize_{100.0f, 20.0f};
    bool worldSpace_ = false;
};

}  // namespace platform
