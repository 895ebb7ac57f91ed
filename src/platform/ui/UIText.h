// A text label. Its opacity is its colour's alpha.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"

namespace platform {

class UIText : public Component {
public:
    UIText() = default;
    explicit UIText(std::string text) : text_(std::move(text)) {}
    UIText(const UIText& other) = default;

    const std::string& Text() const { return text_; }
    void Text(std::string text) { text_ = std::move(text); }
    glm::vec4 Color() const { return color_; }
    void Color(glm::vec4 rgba) { color_ = rgba; }
    // [Limit: 0 transparent to 1 opaque]
    float Opacity() const { return color_.a; }
    void Opacity(float alpha) { color_.a = alpha; }
    // [Units: canvas units] [Limit: > 0]
    float FontSize() const { return fontSize_; }
    void FontSize(float size) { fontSize_ = size; }

private:
    std::string text_;
    glm::vec4 color_{1.0f};
    float fontSize_ = 48.0f;
};

}  // namespace platform
