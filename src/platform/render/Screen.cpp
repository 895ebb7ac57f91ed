/*
 * Works out the safe area so that even oversized insets leave an origin on the screen and a
 * positive size.
 */
#include "platform/render/Screen.h"

#include "platform/Engine.h"

namespace platform {

glm::vec2 Screen::SafeOrigin() const {
    // One pixel short of the size: on a 100 px width a left inset of 150 gives origin 99, size 1.
    const glm::vec2 most = glm::vec2(size_) - 1.0f;
    return glm::clamp(glm::vec2(insets_.left, insets_.bottom), glm::vec2(0.0f), most);
}

glm::vec2 Screen::SafeSize() const {
    const glm::vec2 rest = glm::vec2(size_) - glm::vec2(insets_.left + insets_.right, insets_.top + insets_.bottom);
    return glm::clamp(rest, glm::vec2(1.0f), glm::vec2(size_) - SafeOrigin());
}

const Screen* ScreenOf(const Engine& engine) { return engine.FindService<Screen>(); }

glm::ivec2 ScreenSizeOf(const Engine& engine) {
    const Screen* screen = engine.FindService<Screen>();
    return screen ? screen->Size() : Screen::kHeadlessSize;
}

}  // namespace platform
