// Every button of the shipped level is big enough for a finger on a small phone, held either
// way: 44x44 CSS pixels on a 360x640 screen.
#include <gtest/gtest.h>

#include <string>

#include "content/Level.h"
#include "platform/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace {

constexpr float kFinger = 44.0f;   // the smallest tap target [Units: CSS px]
constexpr float kDensity = 1.5f;   // device pixels per CSS pixel

TEST(TapTargets, EveryButtonTakesAFingerInBothOrientations) {
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    for (const glm::ivec2 css : {glm::ivec2(360, 640), glm::ivec2(640, 360)}) {
        platform::Engine engine;
        platform::Screen screen;
        screen.Size(glm::ivec2(glm::vec2(css) * kDensity));
        screen.Touch(true);
        engine.AddService(screen);
        engine.RegisterScene(0, [&level](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        engine.Frame(1.0f / 60);  // the systems set their buttons' pictures (and sizes) at start
        int buttons = 0;
        for (const platform::UIButton* button : engine.GetScene().FindComponents<platform::UIButton>(true)) {
            const auto* rect = button->Object().GetComponent<platform::UIRect>();
            const platform::Canvas* canvas = platform::CanvasOf(*button);
            ASSERT_TRUE(rect && canvas) << button->Object().Name();
            // As shown: folded and popping buttons are drawn at their own scale of 1.
            const glm::vec2 shown = rect->Size() * canvas->ScaleFactor() / kDensity;
            EXPECT_GE(shown.x, kFinger) << button->Object().Name() << " at " << css.x << "x" << css.y;
            EXPECT_GE(shown.y, kFinger) << button->Object().Name() << " at " << css.x << "x" << css.y;
            ++buttons;
        }
        EXPECT_GT(buttons, 5);
    }
}

}  // namespace
