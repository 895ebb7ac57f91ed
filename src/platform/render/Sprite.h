// A picture standing in the world (signs over points, a prisoner's thought), drawn as a quad of
// the given size in the node's x-y plane, or turned to face the camera (a billboard).
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/render/SpriteRef.h"

namespace platform {

class Sprite : public Component {
public:
    Sprite() = default;
    explicit Sprite(SpriteRef picture, glm::vec2 size = glm::vec2(1.0f))
        : picture_(std::move(picture)), size_(size) {}
    Sprite(const Sprite& other) = default;

    const SpriteRef& Picture() const { return picture_; }
    void Picture(SpriteRef picture) { picture_ = std::move(picture); }
    glm::vec4 Color() const { return color_; }
    void Color(glm::vec4 rgba) { color_ = rgba; }
    // [Units: m] [Limit: > 0]
    glm::vec2 Size() const { return size_; }
    void Size(glm::vec2 metres) { size_ = metres; }
    // Turned to the camera, upright, at the node's place and scale, whatever the node's rotation.
    bool FacesCamera() const { return facesCamera_; }
    void FacesCamera(bool on) { facesCamera_ = on; }

    // Listed in the scene while enabled: the window draws it every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    SpriteRef picture_;
    glm::vec4 color_{1.0f};
    glm::vec2 size_{1.0f};
    bool facesCamera_ = false;
};

}  // namespace platform
