// Small builders for widgets, so screen prefabs read as layouts.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/Scene.h"

namespace platform {
class UIButton;
class UIText;
class UIRect;
class UISlider;
}  // namespace platform

namespace content::ui {

// A widget object under parent: anchored at `anchor` (fractions of the parent), its pivot
// at `position` from there, `size` in canvas units.
platform::SceneObject& Rect(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// An object that fills its parent.
platform::SceneObject& Fill(platform::Scene& scene, platform::SceneObject& parent, const std::string& name);
platform::UIText& Text(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& text,
                       float fontSize);
platform::UIButton& Button(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                           const std::string& label);
// A bar that fills from the left as its value rises (an unlock point's paid share).
platform::UISlider& Bar(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                        glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
void Image(platform::SceneObject& object, const std::string& sprite, glm::vec4 color = glm::vec4(1.0f));

}  // namespace content::ui
