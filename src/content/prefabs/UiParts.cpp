/*
 * Builds widget objects out of a few shared steps. Rect creates an object and places it, and Text,
 * Bar and Button start from a Rect and add their own component; Fill instead stretches an object
 * over its parent, and Image adds a picture to an object that already exists. Text, Bar and Button
 * return the component rather than the object, so a caller can store it straight in a game
 * component.
 */
#include "content/prefabs/UiParts.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace content::ui {

using platform::SceneObject;

SceneObject& Rect(platform::Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                  glm::vec2 position, glm::vec2 size) {
    SceneObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<platform::UIRect>();
    rect.Anchor(anchor);
    // The pivot takes the same fractions as the anchor, so a position reads as an inset from that
    // edge: anchor {1, 0.5} with position {-20, 0} keeps the widget's right edge 20 units inside
    // its parent's.
    rect.Pivot(anchor);
    rect.AnchoredPosition(position);
    rect.Size(size);
    return o;
}

SceneObject& Fill(platform::Scene& scene, SceneObject& parent, const std::string& name) {
    SceneObject& o = scene.CreateObject(name, &parent);
    o.AddComponent<platform::UIRect>().Stretch();
    return o;
}

void Image(SceneObject& object, const std::string& sprite, glm::vec4 color) {
    auto& image = object.AddComponent<platform::UIImage>(platform::SpriteRef{sprite, {100.0f, 100.0f}});
    image.Color(color);
}

platform::UIText& Text(platform::Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize) {
    SceneObject& o = Rect(scene, parent, name, anchor, position, size);
    auto& label = o.AddComponent<platform::UIText>(text);
    label.FontSize(fontSize);
    return label;
}

platform::UISlider& Bar(platform::Scene& scene, SceneObject& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 position, glm::vec2 size) {
    return Rect(scene, parent, name, anchor, position, size).AddComponent<platform::UISlider>();
}

platform::UIButton& Button(platform::Scene& scene, SceneObject& parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& sprite,
                           const std::string& label) {
    SceneObject& o = Rect(scene, parent, name, anchor, position, size);
    Image(o, sprite);
    auto& button = o.AddComponent<platform::UIButton>();
    button.clickSound = "button";
    // The text is a centred child as large as the button. An empty label adds no child at all.
    if (!label.empty()) Text(scene, o, name + ".Label", {0.5f, 0.5f}, {0, 0}, size, label, 44.0f);
    return button;
}

}  // namespace content::ui
