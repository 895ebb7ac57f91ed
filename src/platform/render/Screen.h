// The size of the screen in pixels: the window's, set by the desktop backend when it changes;
// headless it stays at the phone-like portrait default.
#pragma once

#include <glm/glm.hpp>

#include "platform/EngineService.h"

namespace platform {

class Screen : public EngineService {
public:
    static constexpr glm::ivec2 kHeadlessSize{1080, 1920};  // [Units: px]

    glm::ivec2 Size() const { return size_; }
    // [Units: px] [Limit: both > 0; smaller values are raised to 1]
    void Size(glm::ivec2 pixels) { size_ = glm::max(pixels, glm::ivec2(1)); }
    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    float Aspect() const { return static_cast<float>(size_.x) / static_cast<float>(size_.y); }

private:
    glm::ivec2 size_ = kHeadlessSize;
};

class Engine;
// The engine's screen, or the headless size when no backend has added one.
glm::ivec2 ScreenSizeOf(const Engine& engine);

}  // namespace platform
