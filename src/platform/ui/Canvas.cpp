/*
 * Works out how big a canvas unit is and how many of them fill the safe area, asking the engine's
 * Screen afresh on each call, or using Screen::kHeadlessSize when there is none.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"

namespace platform {

namespace {

glm::vec2 SafeSizeOf(const Engine& engine) {
    const Screen* screen = ScreenOf(engine);
    return screen ? screen->SafeSize() : glm::vec2(Screen::kHeadlessSize);
}

}  // namespace

float Canvas::ScaleFactor() const {
    if (worldSpace_) return 1.0f;
    const glm::vec2 safe = SafeSizeOf(GetEngine());
    const float byHeight = safe.y / reference_.y;
    const Screen* screen = ScreenOf(GetEngine());
    if (!screen || !screen->Touch()) return byHeight;
    const float byShortSide = std::min(safe.x, safe.y) / std::min(reference_.x, reference_.y);
    // A 1920x1080 touch screen with the default reference gives 0.5625 by height and 1 by short
    // side, so 1 wins; upright, both give 1.
    return std::max(byHeight, byShortSide);
}

glm::vec2 Canvas::Size() const {
    return worldSpace_ ? worldSize_ : SafeSizeOf(GetEngine()) / ScaleFactor();
}

glm::vec2 Canvas::ScreenOrigin() const {
    const Screen* screen = ScreenOf(GetEngine());
    return worldSpace_ || !screen ? glm::vec2(0.0f) : screen->SafeOrigin();
}

void Canvas::OnEnable() { GetScene().Track(*this, true); }
void Canvas::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
