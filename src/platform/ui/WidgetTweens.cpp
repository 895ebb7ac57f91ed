/*
 * Builds tweens that drive a widget through its public getter and setter, so the limits kept by
 * the setters hold for each value written. The lambdas hold a plain pointer to the widget, which
 * must stay alive for as long as they can be called. The functions only return the tween; starting
 * it is up to the caller.
 */
#include "platform/ui/WidgetTweens.h"

#include "platform/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace platform {

// Writes alpha alone, so the red, green and blue set meanwhile are kept.
TweenPtr FadeTo(UIImage& image, float opacity, float duration) {
    auto* w = &image;
    return ValueTo<float>([w] { return w->Opacity(); }, [w](const float& v) { w->Opacity(v); },
                          opacity, duration, w, &w->Object());
}

TweenPtr FadeTo(UIText& text, float opacity, float duration) {
    auto* w = &text;
    return ValueTo<float>([w] { return w->Opacity(); }, [w](const float& v) { w->Opacity(v); },
                          opacity, duration, w, &w->Object());
}

// Writes alpha as well, so it competes with a FadeTo running on the same image.
TweenPtr ColorTo(UIImage& image, glm::vec4 color, float duration) {
    auto* w = &image;
    return ValueTo<glm::vec4>([w] { return w->Color(); }, [w](const glm::vec4& v) { w->Color(v); },
                              color, duration, w, &w->Object());
}

TweenPtr ColorTo(UIText& text, glm::vec4 color, float duration) {
    auto* w = &text;
    return ValueTo<glm::vec4>([w] { return w->Color(); }, [w](const glm::vec4& v) { w->Color(v); },
                              color, duration, w, &w->Object());
}

// An amount above 1 is held at a full bar by the setter's clamp.
TweenPtr FillTo(UIImage& image, float amount, float duration) {
    auto* w = &image;
    return ValueTo<float>([w] { return w->FillAmount(); },
                          [w](const float& v) { w->FillAmount(v); }, amount, duration, w,
                          &w->Object());
}

// Each step is clamped to the slider's range as it stands at that time.
TweenPtr SliderValueTo(UISlider& slider, float value, float duration) {
    auto* w = &slider;
    return ValueTo<float>([w] { return w->Value(); }, [w](const float& v) { w->Value(v); }, value,
                          duration, w, &w->Object());
}

// Each step works out the size delta from the parent's current size and leaves the anchors as they
// are.
TweenPtr SizeTo(UIRect& rect, glm::vec2 size, float duration) {
    auto* w = &rect;
    return ValueTo<glm::vec2>([w] { return w->Size(); }, [w](const glm::vec2& v) { w->Size(v); },
                              size, duration, w, &w->Object());
}

}  // namespace platform
