/*
 * Runs each widget tween from a table on one shared object and checks that it moves its value,
 * freezes when killed and lands on its end. Each row pairs a function that makes the tween with
 * one that reads the value it drives. Time passes only through Advance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"

using namespace platform;

namespace {
void Advance(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.1f);
}
}  // namespace

// Each tween reaches its end value over its duration, and stopping the tweens of the widget
// leaves the value where it was.
TEST(WidgetTweens, ReachTheirEndAndStopWithTheirWidget) {
    Engine engine;
    SceneObject& canvas = engine.GetScene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& o = engine.GetScene().CreateObject("widget", &canvas);
    auto& rect = o.AddComponent<UIRect>();
    auto& image = o.AddComponent<UIImage>();
    auto& text = o.AddComponent<UIText>("+25$");
    auto& slider = o.AddComponent<UISlider>(0.0f, 10.0f);
    struct Case {
        const char* what;
        const void* target;
        std::function<TweenPtr()> make;
        std::function<float()> read;
        float end;
    };
    // The target is the address of the component being changed, and KillTarget finds the tween by
    // it. Each reader picks a channel that really moves: white to red leaves r at 1, so the text
    // colour reads g, and the size tween keeps its width of 100, so it reads y.
    const Case cases[] = {
        {"image fade", &image, [&] { return FadeTo(image, 0.0f, 1.0f); },
         [&] { return image.Opacity(); }, 0.0f},
        {"text fade", &text, [&] { return FadeTo(text, 0.0f, 1.0f); },
         [&] { return text.Opacity(); }, 0.0f},
        {"image colour", &image,
         [&] {
             return ColorTo(image, {0, 0, 0, 1}, 1.0f);
         },
         [&] { return image.Color().r; }, 0.0f},
        {"text colour", &text,
         [&] {
             return ColorTo(text, {1, 0, 0, 1}, 1.0f);
         },
         [&] { return text.Color().g; }, 0.0f},
        {"fill", &image, [&] { return FillTo(image, 0.0f, 1.0f); },
         [&] { return image.FillAmount(); }, 0.0f},
        {"slider", &slider, [&] { return SliderValueTo(slider, 10.0f, 1.0f); },
         [&] { return slider.Value(); }, 10.0f},
        {"height", &rect,
         [&] {
             return SizeTo(rect, {100, 250}, 1.0f);
         },
         [&] { return rect.Size().y; }, 250.0f},
    };
    for (const Case& c : cases) {
        // The cases share these widgets, so each one starts by undoing what the last left, such as
        // an opacity of 0.
        image.Color(glm::vec4(1.0f));
        image.FillAmount(1.0f);
        text.Color(glm::vec4(1.0f));
        slider.Value(0.0f);
        rect.Size({100, 100});
        const float start = c.read();

        engine.Tweens().Play(c.make(), o);
        // 4 frames of 0.1 s stop the 1 s tween well short of its end.
        Advance(engine, 4);
        const float midway = c.read();
        EXPECT_NE(midway, start) << c.what;
        engine.Tweens().KillTarget(c.target);
        Advance(engine, 2);
        EXPECT_EQ(c.read(), midway) << c.what;

        engine.Tweens().Play(c.make(), o);
        // One frame more than the 1 s needs, so rounding in the summed steps can't leave the tween
        // just short.
        Advance(engine, 11);
        EXPECT_FLOAT_EQ(c.read(), c.end) << c.what;
    }
}
