/*
 * Builds small widget trees on a canvas and checks where they land on screen, when a button can be
 * pressed and how values are kept in range. The Ui fixture wires an engine, a screen and an input
 * source to one panel that fills the window, and the tests hang their widgets below it. Sizes and
 * offsets are set in canvas units but read back in screen pixels, with y growing upwards; the
 * canvas's scale factor links the two. Layout is read straight after a change, and only the test
 * that plays a tween runs frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"

using namespace platform;

namespace {

// A canvas on a 540x960 window (half the reference size) with one panel in it.
struct Ui {
    // The window is half of 1080x1920, so one canvas unit is half a pixel in the tests that keep
    // this size. The stretched panel covers the whole window, which makes its rect a direct
    // reading of the canvas area.
    Ui() {
        screen.Size({540, 960});
        engine.AddService(screen);
        engine.AddService(input);
        canvas = &engine.GetScene().CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        panel = &Widget("panel", canvas);
        panel->GetComponent<UIRect>()->Stretch();
    }
    // Gives each object a UIRect from the start, which is why the tests dereference
    // GetComponent<UIRect>() without a null check.
    SceneObject& Widget(const char* name, SceneObject* parent) {
        SceneObject& o = engine.GetScene().CreateObject(name, parent);
        o.AddComponent<UIRect>();
        return o;
    }
    UIButton& Button(const char* name, SceneObject* parent) {
        return Widget(name, parent).AddComponent<UIButton>();
    }
    Engine engine;
    Screen screen;
    InputSource input;
    SceneObject* canvas;
    SceneObject* panel;
};

// The tolerance absorbs float rounding from scales that have no exact value, such as 510/1080.
void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST(UIButton, PressesOnlyWhenPressableAndShown) {
    // Declared outside the loop, so the subscriptions are held until the test ends, past the life
    // of each case's button.
    platform::Subscriptions held;
    struct Case {
        const char* what;
        std::function<void(Ui&, UIButton&)> arrange;
        bool pressed;
    };
    // A press can be blocked at the button, its object, an ancestor or the canvas. Scale blocks it
    // only at zero: a button at half size still takes the press.
    const Case cases[] = {
        {"shown and pressable", [](Ui&, UIButton&) {}, true},
        {"not pressable", [](Ui&, UIButton& b) { b.Pressable(false); }, false},
        {"its object hidden", [](Ui&, UIButton& b) { b.Object().SetActive(false); }, false},
        {"its screen hidden", [](Ui& ui, UIButton&) { ui.panel->SetActive(false); }, false},
        {"the button switched off", [](Ui&, UIButton& b) { b.Enabled(false); }, false},
        {"shrunk to nothing", [](Ui&, UIButton& b) { b.Node().LocalScale(0.0f); }, false},
        {"its window shrunk to nothing",
         [](Ui& ui, UIButton&) { ui.panel->Node().LocalScale(0.0f); }, false},
        {"half grown", [](Ui&, UIButton& b) { b.Node().LocalScale(0.5f); }, true},
        {"the canvas switched off",
         [](Ui& ui, UIButton&) { ui.canvas->GetComponent<Canvas>()->Enabled(false); }, false},
        {"not under a canvas", [](Ui&, UIButton& b) { b.Object().SetParent(nullptr); }, false},
    };
    for (const Case& c : cases) {
        Ui ui;
        UIButton& button = ui.Button("sell", ui.panel);
        int clicks = 0;
        held += button.OnClick.Subscribe([&] { ++clicks; });
        c.arrange(ui, button);
        // The result of Press and the click count must agree: true goes with exactly one OnClick,
        // false with none.
        EXPECT_EQ(button.Press(), c.pressed) << c.what;
        EXPECT_EQ(clicks, c.pressed ? 1 : 0) << c.what;
    }
}

TEST(UIRect, LaysOutByAnchorsPivotAndScaleInCanvasUnitsOfTheReferenceSize) {
    Ui ui;
    EXPECT_FLOAT_EQ(ui.canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    const ScreenRect whole = ui.panel->GetComponent<UIRect>()->OnScreen();
    ExpectNear(whole.min, {0, 0}, "stretched min");
    ExpectNear(whole.max, {540, 960}, "stretched max");

    // A 200x100 badge in the top-right corner, 20 units in from both edges.
    auto& badge = *ui.Widget("badge", ui.panel).GetComponent<UIRect>();
    // The anchor is the window's corner (540, 960). The offset of -20 units is -10 pixels, which
    // puts the badge's max at (530, 950), and 200x100 units are 100x50 pixels, which puts its min
    // at (430, 900).
    badge.Anchor({1, 1});
    badge.Pivot({1, 1});
    badge.AnchoredPosition({-20, -20});
    badge.Size({200, 100});
    ExpectNear(badge.OnScreen().max, {530, 950}, "badge max");
    ExpectNear(badge.OnScreen().min, {430, 900}, "badge min");

    // Scaling the badge shrinks it and its children towards its pivot.
    auto& dot = *ui.Widget("dot", &badge.Object()).GetComponent<UIRect>();
    dot.Size({20, 20});  // centred in the badge
    // The pivot at (530, 950) stays put while the badge shrinks to 50x25 pixels, so its centre
    // moves to (505, 937.5) and takes the dot along. The dot's 20 units become 20 * 0.5 * 0.5 = 5
    // pixels.
    badge.Node().LocalScale(0.5f);
    ExpectNear(badge.OnScreen().min, {480, 925}, "scaled badge min");
    ExpectNear(dot.ScreenPosition(), {505, 937.5f}, "child follows the scale");
    ExpectNear(dot.OnScreen().Size(), {5, 5}, "child size");
}

// A phone's canvas: in landscape a touch screen keeps the portrait size of its UI (a window on
// the desktop scales by its height), and the safe area's insets stay clear of it.
TEST(Canvas, OnATouchScreenKeepsThePortraitSizeAndTheSafeArea) {
    struct Case {
        const char* what;
        glm::ivec2 size;
        bool touch;
        ScreenInsets insets;
        float scale;
        glm::vec2 origin;
    };
    // Insets are listed left, right, top, bottom. The landscape window gets 540/1920 from its
    // height, while the touch screen of the same size gets 540/1080 from its short side. With 30
    // pixels lost at the bottom that side is 510, hence 510/1080.
    const Case cases[] = {
        {"portrait window", {540, 960}, false, {}, 0.5f, {0, 0}},
        {"landscape window scales by its height", {960, 540}, false, {}, 540.0f / 1920.0f, {0, 0}},
        {"portrait touch screen", {540, 960}, true, {}, 0.5f, {0, 0}},
        {"landscape touch screen keeps the portrait size", {960, 540}, true, {}, 0.5f, {0, 0}},
        {"a notch at the top: the width binds", {540, 960}, true, {0, 0, 60, 0}, 0.5f, {0, 0}},
        {"a notch on the left in landscape", {960, 540}, true, {60, 0, 0, 30}, 510.0f / 1080.0f, {60, 30}},
    };
    for (const Case& c : cases) {
        Ui ui;
        ui.screen.Size(c.size);
        ui.screen.Touch(c.touch);
        ui.screen.SafeInsets(c.insets);
        const Canvas& canvas = *ui.canvas->GetComponent<Canvas>();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-5f) << c.what;
        const ScreenRect whole = ui.panel->GetComponent<UIRect>()->OnScreen();
        ExpectNear(whole.min, c.origin, c.what);
        // Left and bottom insets move the origin, while right and top insets come off the far
        // corner: a top notch of 60 leaves a max of (540, 900).
        ExpectNear(whole.max, glm::vec2(c.size) - glm::vec2(c.insets.right, c.insets.top), c.what);
    }
}

TEST(UIRect, PlacesItsPivotOnAScreenPointAndThenMovesInCanvasUnits) {
    Ui ui;
    auto& label = *ui.Widget("label", ui.panel).GetComponent<UIRect>();
    label.Anchor({0, 0});
    // Takes pixels and stores canvas units: at scale 0.5, (100, 200) becomes an anchored position
    // of (200, 400).
    label.ScreenPosition({100, 200});
    ExpectNear(label.ScreenPosition(), {100, 200});
    ExpectNear(label.AnchoredPosition(), {200, 400});
    ui.engine.Tweens().Play(LocalMoveTo(label.Node(), {200, 400 + 250, 0}, 0.5f), label.Object());
    // 40 frames of 1/60 s are about 0.67 s, enough to finish the 0.5 s tween. The 250 units it
    // adds are 125 pixels, so y goes from 200 to 325.
    for (int i = 0; i < 40; ++i) ui.engine.Frame(1.0f / 60.0f);
    ExpectNear(label.ScreenPosition(), {100, 325});
}

TEST(UIRect, OnAWorldSpaceCanvasLaysOutInTheCanvasPlaneAroundItsNode) {
    Ui ui;
    SceneObject& bar = ui.engine.GetScene().CreateObject("enemy bar");
    auto& canvas = bar.AddComponent<Canvas>();
    canvas.WorldSpace(true);
    canvas.WorldSize({100, 20});
    auto& fill = *ui.Widget("fill", &bar).GetComponent<UIRect>();
    fill.Stretch();
    // The 100x20 area is centred on the node and the window's scale factor plays no part, so the
    // corners are half the size either way.
    ExpectNear(fill.OnScreen().min, {-50, -10}, "min");
    ExpectNear(fill.OnScreen().max, {50, 10}, "max");
    // A button drawn in the world is not under the mouse's screen point.
    fill.Object().AddComponent<UIButton>();
    // The point (0, 0) lies inside the bar's rect, so the button must be passed over because of
    // its canvas and not because the point misses it.
    EXPECT_EQ(UIButton::At(ui.engine.GetScene(), {0, 0}), nullptr);
}

TEST(UIButton, AtFindsTheTopMostShownButtonUnderAPoint) {
    Ui ui;
    UIButton& under = ui.Button("under", ui.panel);
    UIButton& over = ui.Button("over", ui.panel);
    UIButton& elsewhere = ui.Button("elsewhere", ui.panel);
    // 400 units are 200 pixels, which moves this button's centre from x 270 to 470, clear of the
    // point tested below.
    elsewhere.GetComponent<UIRect>()->AnchoredPosition({400, 0});
    const glm::vec2 centre{270, 480};
    // Both buttons cover the same spot, and the sibling created later counts as the one on top.
    EXPECT_EQ(UIButton::At(ui.engine.GetScene(), centre), &over);
    over.Object().SetActive(false);
    EXPECT_EQ(UIButton::At(ui.engine.GetScene(), centre), &under);
    // The panel covers this point but no button does, so the result is null.
    EXPECT_EQ(UIButton::At(ui.engine.GetScene(), {2, 2}), nullptr);
}

TEST(Widgets, KeepTheirValuesInRange) {
    Ui ui;
    SceneObject& bar = ui.Widget("bar", ui.panel);
    auto& image = bar.AddComponent<UIImage>(SpriteRef{"vibration_on", {64, 48}});
    image.FillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.FillAmount(-0.5f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
    image.SetNativeSize();
    ExpectNear(bar.GetComponent<UIRect>()->Size(), {64, 48}, "native size");

    // The arguments are minimum, maximum and value, so the starting 9 is cut to 5.
    UISlider slider(0, 5, 9);
    EXPECT_EQ(slider.Value(), 5.0f);
    // Narrowing the range also pulls in the value already held, from 5 to 2.
    slider.Range(0, 2);
    EXPECT_EQ(slider.Value(), 2.0f);
    slider.Value(1);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.5f);
    // An empty range gives 0 where dividing by its width would give NaN.
    EXPECT_EQ(UISlider(3, 3).NormalizedValue(), 0.0f);
}

TEST(Joystick, ReadsTheInputClampedToFullDeflectionAndRestsWhenHidden) {
    Ui ui;
    auto& stick = ui.Widget("stick", ui.panel).AddComponent<Joystick>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec2 in, out;
    };
    // (3, 4) has length 5 and is scaled to length 1, keeping its direction; clamping each axis
    // alone would give (1, 1). A NaN on one axis puts both at rest, so it can't spread into
    // movement.
    const Case cases[] = {{{0, 0}, {0, 0}},
                          {{0.3f, -0.4f}, {0.3f, -0.4f}},
                          {{3, 4}, {0.6f, 0.8f}},
                          {{nan, 1}, {0, 0}}};
    for (const Case& c : cases) {
        ui.input.Stick(c.in);
        ExpectNear(stick.Deflection(), c.out);
    }
    // The input stays at full deflection, so the zero below comes from the hidden panel, an
    // ancestor of the stick.
    ui.input.Stick({1, 0});
    ui.panel->SetActive(false);
    ExpectNear(stick.Deflection(), {0, 0}, "hidden");
}
