// Tweens of UI widgets: fades, colours, fill, slider value, rect size. The widget is the
// target key (TweenManager::KillTarget(&image) stops them) and its object the owner. Position
// and scale are the node's: LocalMoveTo and ScaleTo from Tween.h.
#pragma once

#include <glm/glm.hpp>

#include "platform/Tween.h"

namespace platform {

class UIImage;
class UIRect;
class UISlider;
class UIText;

TweenPtr FadeTo(UIImage& image, float opacity, float duration);
TweenPtr FadeTo(UIText& text, float opacity, float duration);
TweenPtr ColorTo(UIImage& image, glm::vec4 color, float duration);
TweenPtr ColorTo(UIText& text, glm::vec4 color, float duration);
TweenPtr FillTo(UIImage& image, float amount, float duration);
TweenPtr SliderValueTo(UISlider& slider, float value, float duration);
TweenPtr SizeTo(UIRect& rect, glm::vec2 size, float duration);

}  // namespace platform
