#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"

namespace platform {

float Canvas::ScaleFactor() const {
    if (worldSpace_) return 1.0f;
    return static_cast<float>(ScreenSizeOf(GetEngine()).y) / reference_.y;
}

glm::vec2 Canvas::Size() const {
    return worldSpace_ ? worldSize_ : glm::vec2(ScreenSizeOf(GetEngine())) / ScaleFactor();
}

void Canvas::OnEnable() { GetScene().Track(*this, true); }
void Canvas::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
