// Draws the canvases' widgets with Dear ImGui's draw lists: rects with images (colour, opacity,
// fill from the left), texts, sliders and the floating joystick, on screen canvases scaled to
// the window, and world-space canvases (bars and labels over enemies) placed where their node
// shows and facing the camera. Pictures come from the atlas; a name it lacks shows as a magenta checker.
#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "backend/InputMapper.h"

struct ImDrawList;
struct ImFont;

namespace platform {
class Scene;
}

namespace backend {

class ArtAtlas;

struct UiFrame {
    ImDrawList* drawList = nullptr;
    ImFont* font = nullptr;
    glm::ivec2 screen{1};                   // [Units: px]
    std::optional<JoystickDrag> drag;       // the floating joystick, while dragged
    const ArtAtlas* art = nullptr;          // the pictures; none: every picture is the checker
};

class UiRenderer {
public:
    // Returns how many widgets were drawn.
    int Draw(const platform::Scene& scene, const UiFrame& frame) const;
};

}  // namespace backend
