// The floating joystick and button presses, fed with synthetic SDL events through SDL's own
// queue (the events subsystem needs no window), read and mapped as the window does.
#include <gtest/gtest.h>

#include <SDL.h>

#include "backend/InputMapper.h"
#include "backend/SdlInputReader.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

using namespace platform;

namespace {

constexpr glm::ivec2 kWindow{540, 960};
constexpr float kRadius = 75.0f;  // the joystick's 150 canvas units on a half-size window

// A 540x960 window with the HUD's settings button (top-right, 60 px square) and a joystick.
struct Hands : ::testing::Test {
    // SDL is started and shut down around each test, so events left in its queue cannot reach the
    // next one.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        screen.Size(kWindow);
        engine.AddService(screen);
        engine.AddService(input);
        SceneObject& canvas = engine.GetScene().CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& b = engine.GetScene().CreateObject("SettingsButton", &canvas);
        auto& rect = b.AddComponent<UIRect>();
        rect.Anchor({1, 1});
        rect.Pivot({1, 1});
        rect.Size({120, 120});
        button = &b.AddComponent<UIButton>();
        listening += button->OnClick.Subscribe([this] { ++presses; });
        SceneObject& stick = engine.GetScene().CreateObject("Joystick", &canvas);
        stick.AddComponent<UIRect>().Size({300, 300});
        stick.AddComponent<Joystick>().Radius(150.0f);
    }
    void TearDown() override { SDL_Quit(); }

    // Pushes the event through SDL's queue and maps what comes out.
    void Feed(SDL_Event e) {
        // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a
        // negative value on error, so anything but 1 means the event did not arrive. A failed
        // assertion here leaves this helper, not the calling test.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event got;
        // Drains the whole queue, not just the event pushed above. The reader gives an empty
        // result for events that are not to be mapped, and those are passed over.
        while (SDL_PollEvent(&got))
            if (auto mapped = reader.Read(got, {kWindow, kWindow})) mapper.Handle(*mapped);
        // Handling an event changes the mapper's state; the tests read the input source after
        // Apply has run.
        mapper.Apply();
    }
    // Mouse positions are window points from the top-left, as SDL gives them.
    void Mouse(Uint32 type, int x, int y) {
        // Zeroing the event leaves its mouse id at 0, so it does not pass for one that SDL derived
        // from a touch.
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union with different layouts for motion and buttons, so the position must
        // go into the member that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Feed(e);
    }
    // SDL gives touch positions as fractions of the window, from 0 to 1, with y growing downwards.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Feed(e);
    }
    void Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        Feed(e);
    }
    // Sends one axis at a time. The mapper keeps the last value of the other, so a diagonal takes
    // two calls.
    void PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        Feed(e);
    }
    glm::vec2 Stick() const { return input.Stick(); }

    Engine engine;
    Screen screen;
    InputSource input;
    backend::InputMapper mapper{engine};
    backend::SdlInputReader reader;
    UIButton* button = nullptr;
    int presses = 0;

    platform::Subscriptions listening;  // last: gone before what its listeners touch
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST_F(Hands, AMouseDragDeflectsByTheDragOverTheRadiusClampedToOneAndReleasesOnLift) {
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 600);
    ExpectNear(Stick(), {0, 0});
    // Counted from after the press, so the check further down covers the moves.
    const std::uint64_t walks = engine.GetScene().WalkCount();
    Mouse(SDL_MOUSEMOTION, 200 + 30, 600);  // right: screen y is down in window points
    ExpectNear(Stick(), {30 / kRadius, 0});
    Mouse(SDL_MOUSEMOTION, 200, 600 - 45);  // up
    ExpectNear(Stick(), {0, 45 / kRadius});
    // The pointer is 300 left and 400 below the start, a distance of 500 against a radius of 75.
    // The stick is cut to length 1 and reads (-0.6, -0.8).
    Mouse(SDL_MOUSEMOTION, 200 - 300, 600 + 400);  // far outside: full deflection, same direction
    ExpectNear(Stick(), glm::normalize(glm::vec2(-300, -400)));
    ASSERT_TRUE(mapper.Drag());
    EXPECT_NEAR(glm::distance(mapper.Drag()->knob, mapper.Drag()->origin), kRadius, 1e-3f);  // the knob stays on the rim
    EXPECT_EQ(engine.GetScene().WalkCount(), walks) << "the joystick's radius comes from the scene's list";
    // The lift is far from the drag, which shows that its position does not matter for letting go.
    Mouse(SDL_MOUSEBUTTONUP, 0, 0);
    ExpectNear(Stick(), {0, 0});
    EXPECT_FALSE(mapper.Drag());
}

TEST_F(Hands, TheJoystickFloatsToWhereverTheDragBegins) {
    for (const glm::ivec2 start : {glm::ivec2(50, 900), glm::ivec2(400, 300)}) {
        Mouse(SDL_MOUSEBUTTONDOWN, start.x, start.y);
        ASSERT_TRUE(mapper.Drag());
        // The origin is kept with y growing upwards, so a press at (50, 900) in the 960 high
        // window gives (50, 60).
        ExpectNear(mapper.Drag()->origin, {start.x, kWindow.y - start.y});
        Mouse(SDL_MOUSEMOTION, start.x, start.y + 20);
        ExpectNear(Stick(), {0, -20 / kRadius});
        Mouse(SDL_MOUSEBUTTONUP, start.x, start.y + 20);
    }
}

TEST_F(Hands, ATouchSteersAndASecondFingerNeitherTakesOverNorBreaksIt) {
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    // 27 of 540 pixels is 0.05 of the width, and 27 / 75 gives a deflection of 0.36.
    Finger(SDL_FINGERMOTION, 7, 0.5f + 27.0f / kWindow.x, 0.5f);
    ExpectNear(Stick(), {27 / kRadius, 0});
    // The second finger goes through a full press, move and lift while the first is down. The
    // stick must keep 0.36 throughout, and it is the lift of finger 7 that ends the drag.
    Finger(SDL_FINGERDOWN, 8, 0.2f, 0.8f);
    Finger(SDL_FINGERMOTION, 8, 0.9f, 0.8f);
    Finger(SDL_FINGERUP, 8, 0.9f, 0.8f);
    ExpectNear(Stick(), {27 / kRadius, 0});
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    ExpectNear(Stick(), {0, 0});
}

TEST_F(Hands, MouseEventsThatSdlMakesUpFromTouchesAreNotCountedTwice) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it derives from touches with this id. The finger events already carry
    // the same gesture, so these must be dropped.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 100;
    Feed(e);
    EXPECT_FALSE(mapper.Drag());
}

TEST_F(Hands, AClickOnAButtonPressesItOnLiftAndStartsNoJoystick) {
    // The button covers x 480..540, y 0..60 in window points.
    Mouse(SDL_MOUSEBUTTONDOWN, 510, 30);
    EXPECT_FALSE(mapper.Drag());
    EXPECT_EQ(presses, 0);
    Mouse(SDL_MOUSEMOTION, 400, 30);  // held from the button, the stick stays at rest
    ExpectNear(Stick(), {0, 0});
    // The lift is a few pixels from the press but still on the button, which is enough for a
    // press.
    Mouse(SDL_MOUSEBUTTONUP, 512, 28);
    EXPECT_EQ(presses, 1);
}

TEST_F(Hands, ButtonHitTestingFollowsTheRectAndThePressableFlag) {
    struct Case {
        const char* what;
        glm::ivec2 down, up;
        bool pressable;
        int presses;
        bool drags;
    };
    // The edge belongs to the button, so (480, 60) presses it while (478, 62) starts the joystick.
    // A press needs both ends on the button. One that cannot be pressed still takes the pointer,
    // so no joystick starts beneath it.
    const Case cases[] = {
        {"inside", {500, 10}, {500, 10}, true, 1, false},
        {"on the corner", {480, 60}, {480, 60}, true, 1, false},
        {"just outside", {478, 62}, {478, 62}, true, 0, true},
        {"lifted off the button", {500, 10}, {300, 300}, true, 0, false},
        {"dragged onto the button", {300, 300}, {500, 10}, true, 0, true},
        {"not pressable: swallowed", {500, 10}, {500, 10}, false, 0, false},
    };
    for (const Case& c : cases) {
        // The fixture is shared by all rows, so the counter and the flag are set for each.
        presses = 0;
        button->Pressable(c.pressable);
        Mouse(SDL_MOUSEBUTTONDOWN, c.down.x, c.down.y);
        EXPECT_EQ(static_cast<bool>(mapper.Drag()), c.drags) << c.what;
        Mouse(SDL_MOUSEMOTION, c.up.x, c.up.y);
        Mouse(SDL_MOUSEBUTTONUP, c.up.x, c.up.y);
        EXPECT_EQ(presses, c.presses) << c.what;
        EXPECT_FALSE(mapper.Drag()) << c.what;
    }
}

TEST_F(Hands, AHiddenButtonLetsTheJoystickStartUnderIt) {
    // Unlike a button that is merely not pressable, a hidden one does not take the pointer.
    button->Object().SetActive(false);
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 10);
    EXPECT_TRUE(mapper.Drag());
    Mouse(SDL_MOUSEBUTTONUP, 500, 10);
    EXPECT_EQ(presses, 0);
}

TEST_F(Hands, KeysSteerAtFullDeflectionDiagonalsIncludedAndADragWins) {
    // Keys stay held until their own key-up event, so each press below adds to those before it.
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    ExpectNear(Stick(), {0, 1});
    Key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    ExpectNear(Stick(), glm::normalize(glm::vec2(1, 1)));
    Key(SDL_KEYDOWN, SDL_SCANCODE_S);  // up and down cancel
    ExpectNear(Stick(), {1, 0});
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 600);
    // The three keys are still down, yet the drag alone decides: 15 pixels left over 75 gives
    // -0.2.
    Mouse(SDL_MOUSEMOTION, 200 - 15, 600);
    ExpectNear(Stick(), {-15 / kRadius, 0});
    Mouse(SDL_MOUSEBUTTONUP, 200, 600);
    // The stick comes to rest only after these key-ups, since the right arrow would otherwise
    // steer again once the drag has ended.
    for (const SDL_Scancode k : {SDL_SCANCODE_W, SDL_SCANCODE_RIGHT, SDL_SCANCODE_S}) Key(SDL_KEYUP, k);
    ExpectNear(Stick(), {0, 0});
}

TEST_F(Hands, ThePadsLeftStickSteersWithYUpAndRestsInsideTheDeadZone) {
    PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // SDL: pushed away from the player is negative
    // The raw pair is about (0.5, 1) with length 1.12, so it is scaled back to length 1, roughly
    // (0.45, 0.89).
    ExpectNear(Stick(), glm::normalize(glm::vec2(16384.0f / 32767.0f, 1.0f)));
    PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    // A shorter deflection passes unchanged: it is neither stretched to full length nor rescaled
    // for the dead zone.
    ExpectNear(Stick(), {16384.0f / 32767.0f, 0});
    // About 0.09 of the full range, which the dead zone turns into rest.
    PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // drift of a worn stick
    ExpectNear(Stick(), {0, 0});
}

TEST_F(Hands, LosingFocusLetsGoOfEverything) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_A);
    Mouse(SDL_MOUSEBUTTONDOWN, 200, 600);
    // No key-up or button-up is sent here, so ReleaseAll has to clear both the key and the drag
    // itself. Apply then carries the rest position to the input source.
    mapper.ReleaseAll();
    mapper.Apply();
    ExpectNear(Stick(), {0, 0});
    EXPECT_FALSE(mapper.Drag());
}

TEST_F(Hands, APointerDownTheRightButtonAndSpaceReadAsHeldWhileDown) {
    using platform::HeldInput;
    // The flags stand in the order primary pointer, secondary pointer, space.
    const auto held = [this] {
        return std::vector<bool>{input.Held(HeldInput::PrimaryPointer), input.Held(HeldInput::SecondaryPointer),
                                 input.Held(HeldInput::Space)};
    };
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Feed(right);
    EXPECT_EQ(held(), (std::vector<bool>{false, true, false}));
    ExpectNear(Stick(), {0, 0}, "the right button starts no joystick");
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 10);  // on the settings button: still a held pointer
    EXPECT_EQ(held(), (std::vector<bool>{true, true, true}));
    // Reuses the same event with its type changed, so the button that goes up is the one that went
    // down.
    right.type = SDL_MOUSEBUTTONUP;
    Feed(right);
    Key(SDL_KEYUP, SDL_SCANCODE_SPACE);
    Mouse(SDL_MOUSEBUTTONUP, 500, 10);
    EXPECT_EQ(held(), (std::vector<bool>{false, false, false}));
    Finger(SDL_FINGERDOWN, 3, 0.4f, 0.6f);
    // Space was let go above, so it is pressed again to give ReleaseAll both a finger and a key to
    // clear.
    Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    EXPECT_EQ(held(), (std::vector<bool>{true, false, true})) << "a finger is a primary pointer";
    mapper.ReleaseAll();
    mapper.Apply();
    EXPECT_EQ(held(), (std::vector<bool>{false, false, false}));
}
