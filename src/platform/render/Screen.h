// The size of the screen in pixels: the window's, set by the desktop backend when it changes;
// headless it stays at the phone-like portrait default. A phone's screen also has edges the UI
// keeps clear of (a notch, rounded corners: the safe-area insets) and is worked by fingers, so
// its UI keeps its portrait size when turned (see Canvas).
#pragma once

#include <glm/glm.hpp>

#include "platform/EngineService.h"

namespace platform {

// How far the UI keeps from each edge of the screen. [Units: px] [Limit: >= 0]
struct ScreenInsets {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class Screen : public EngineService {
public:
    static constexpr glm::ivec2 kHeadlessSize{1080, 1920};  // [Units: px]

    glm::ivec2 Size() const { return size_; }
    // [Units: px] [Limit: both > 0; smaller values are raised to 1]
    void Size(glm::ivec2 pixels) { size_ = glm::max(pixels, glm::ivec2(1)); }
    int Width() const { return size_.x; }
    int Height() const { return size_.y; }
    float Aspect() const { return static_cast<float>(size_.x) / static_cast<float>(size_.y); }

    ScreenInsets SafeInsets() const { return insets_; }
    void SafeInsets(ScreenInsets insets) { insets_ = insets; }
    // The part of the screen clear of the insets: its bottom-left corner and its size, at least
    // 1 px each way. [Units: px]
    glm::vec2 SafeOrigin() const;
    glm::vec2 SafeSize() const;

    bool Touch() const { return touch_; }
    void Touch(bool on) { touch_ = on; }

private:
    glm::ivec2 size_ = kHeadlessSize;
    ScreenInsets insets_;
    bool touch_ = false;
};

class Engine;
// The engine's screen, or the headless size when no backend has added one.
glm::ivec2 ScreenSizeOf(const Engine& engine);
// The engine's screen, or nullptr when headless without one.
const Screen* ScreenOf(const Engine& engine);

}  // namespace platform
