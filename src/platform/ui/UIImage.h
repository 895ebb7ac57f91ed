// A picture on the UI. Its opacity is its colour's alpha; the fill amount shows only a part of
// it, from the left (health bars, progress bars).
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/render/SpriteRef.h"

namespace platform {

class UIImage : public Component {
public:
    UIImage() = default;
    explicit UIImage(SpriteRef picture) : picture_(std::move(picture)) {}
    UIImage(const UIImage& other) = default;

    const SpriteRef& Picture() const { return picture_; }
    void Picture(SpriteRef picture) { picture_ = std::move(picture); }
    glm::vec2 NativeSize() const { return picture_.nativeSize; }
    // Resizes the object's UIRect (when it has one) to the picture's native size.
    void SetNativeSize();

    glm::vec4 Color() const { return color_; }
    void Color(glm::vec4 rgba) { color_ = rgba; }
    // [Limit: 0 transparent to 1 opaque]
    float Opacity() const { return color_.a; }
    void Opacity(float alpha) { color_.a = alpha; }
    // The part shown. [Limit: clamped to [0, 1]]
    float FillAmount() const { return fill_; }
    void FillAmount(float amount);

private:
    SpriteRef picture_;
    glm::vec4 color_{1.0f};
    float fill_ = 1.0f;
};

}  // namespace platform
