/*
 * Checks the tutorial's pop-up windows on a bare canvas: how they grow and shrink over frames, and
 * in which order a button press hides a window and tells its listeners. The fixture builds the
 * widget tree by hand, hands the pieces to the screen, calls Subscribe and runs one frame. Tests
 * then show or hide windows and read their scale after a counted number of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tutorial/TutorialUIScreen.h"

using Source::Scripts::UI::TutorialUIScreen;

namespace {

struct TutorialScreenTest : ::testing::Test {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    TutorialUIScreen* screen = nullptr;

    TutorialScreenTest() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UIRect>().Stretch();
        auto& root = scene.CreateObject("Tutorial", &canvas);
        root.AddComponent<platform::UIRect>().Stretch();
        auto& content = Widget("Content", root);
        screen = &root.AddComponent<TutorialUIScreen>();
        screen->background = &Widget("Dim", content).AddComponent<platform::UIImage>();
        screen->windowText = &Widget("Message", content);
        screen->text = &Widget("Text", *screen->windowText).AddComponent<platform::UIText>();
        auto& ok = Widget("Ok", *screen->windowText);
        screen->buttonWindowText = &ok.AddComponent<platform::UIButton>();
        screen->buttonText = &Widget("OkLabel", ok).AddComponent<platform::UIText>();
        screen->windowLoot = &Widget("Loot", content);
        screen->buttonWindowLoot = &Widget("LootOk", *screen->windowLoot).AddComponent<platform::UIButton>();
        // A quarter of a second is 15 frames at 1/60 s, which is why the tests run 15 frames to
        // see an animation to its end.
        screen->animDuration = 0.25f;
        screen->Subscribe();
        Frames(1);
    }
    platform::SceneObject& Widget(const std::string& name, platform::SceneObject& parent) {
        auto& o = scene.CreateObject(name, &parent);
        o.AddComponent<platform::UIRect>().Size({100, 100});
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }
    float Scale(platform::SceneObject* o) const { return o->Node().LocalScale().x; }
};

}  // namespace

TEST_F(TutorialScreenTest, AWindowPopsUpAndItsButtonHidesItBeforeTheStepHearsThePress) {
    platform::Subscriptions held;
    EXPECT_EQ(Scale(screen->windowText), 0.0f) << "both windows start hidden";
    EXPECT_EQ(Scale(screen->windowLoot), 0.0f);
    screen->ShowWindow("Buy this cell to loot it", "Got it");
    EXPECT_EQ(screen->text->Text(), "Buy this cell to loot it");
    EXPECT_EQ(screen->buttonText->Text(), "Got it");
    EXPECT_TRUE(screen->background->Enabled());
    Frames(15);
    EXPECT_NEAR(Scale(screen->windowText), 1.0f, 1e-5f);

    std::vector<std::string> seen;
    // The listener records the screen's state at the moment it is called, not after Press returns.
    // A single entry of "clear shrinking" shows that it ran once, with the dimming already off and
    // the shrink already started.
    held += screen->OnClickButton.Subscribe([&] {
        seen.push_back(std::string(screen->background->Enabled() ? "dimmed" : "clear") + " " +
                       (engine.Tweens().IsTweening(&screen->windowText->Node()) ? "shrinking" : "still"));
    });
    EXPECT_TRUE(screen->buttonWindowText->Press());
    EXPECT_EQ(seen, (std::vector<std::string>{"clear shrinking"}));
    Frames(15);
    EXPECT_NEAR(Scale(screen->windowText), 0.0f, 1e-5f);
    EXPECT_TRUE(screen->windowText->ActiveSelf()) << "stays active at scale 0";
}

TEST_F(TutorialScreenTest, ShowingAWindowThatIsStillShrinkingStartsItAgainFromNothing) {
    screen->ShowLootWindow();
    Frames(15);
    screen->HideLootWindow(true, nullptr);
    // Five of the 15 frames leave the window partly shrunk, so the show that follows meets a
    // running tween.
    Frames(5);
    EXPECT_GT(Scale(screen->windowLoot), 0.0f);
    screen->ShowLootWindow();
    EXPECT_EQ(Scale(screen->windowLoot), 0.0f);
    Frames(15);
    EXPECT_NEAR(Scale(screen->windowLoot), 1.0f, 1e-5f) << "the old shrink was stopped";
    int done = 0;
    // With false there is no shrink to wait for: one frame is enough for scale 0, and the callback
    // must have run exactly once.
    screen->HideLootWindow(false, [&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Scale(screen->windowLoot), 0.0f);
}
