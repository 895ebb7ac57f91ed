/*
 * Reads the size from the engine's Screen service, or uses kHeadlessSize without one.
 */
#include "platform/render/Screen.h"

#include "platform/Engine.h"

namespace platform {

glm::ivec2 ScreenSizeOf(const Engine& engine) {
    const Screen* screen = engine.FindService<Screen>();
    return screen ? screen->Size() : Screen::kHeadlessSize;
}

}  // namespace platform
