/*
 * Turns single SDL events into InputEvents, or into nothing when an event has no use here. Mouse
 * and touch positions both end up as drawable pixels from the bottom-left, so whoever reads them
 * needs no knowledge of the source. The stick is the one thing remembered between calls, so one
 * reader has to see the whole stream of controller events.
 */
#include "backend/SdlInputReader.h"

#include <SDL.h>

namespace backend {

namespace {

InputEvent Pointer(InputEvent::Kind kind, int pointer, glm::vec2 pixels) {
    InputEvent e;
    e.kind = kind;
    e.pointer = pointer;
    e.pixels = pixels;
    return e;
}

// Window points, y down, to drawable pixels from the bottom-left, y up.
glm::vec2 FromWindow(int x, int y, PointerSpace s) {
    // Example: an 800x600 window with a 1600x1200 drawable gives k = 2, so a click at (100, 50)
    // becomes (200, 1100). The max keeps a window of size zero from dividing by zero.
    const glm::vec2 k = glm::vec2(s.drawablePixels) / glm::vec2(glm::max(s.windowPoints, glm::ivec2(1)));
    return {static_cast<float>(x) * k.x, static_cast<float>(s.drawablePixels.y) - static_cast<float>(y) * k.y};
}

// Touch positions are fractions of the window, y down.
glm::vec2 FromTouch(float x, float y, PointerSpace s) {
    return {x * static_cast<float>(s.drawablePixels.x), (1.0f - y) * static_cast<float>(s.drawablePixels.y)};
}

// The mask keeps 30 bits, so the result is never negative and cannot equal kMousePointer.
int FingerPointer(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }

// Scancodes name physical keys, so the WASD block stays in place on other keyboard layouts.
std::optional<MoveKey> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W: case SDL_SCANCODE_UP: return MoveKey::Up;
        case SDL_SCANCODE_S: case SDL_SCANCODE_DOWN: return MoveKey::Down;
        case SDL_SCANCODE_A: case SDL_SCANCODE_LEFT: return MoveKey::Left;
        case SDL_SCANCODE_D: case SDL_SCANCODE_RIGHT: return MoveKey::Right;
        default: return std::nullopt;
    }
}

InputEvent Held(platform::HeldInput which, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::Held;
    e.held = which;
    e.down = down;
    return e;
}

// Sint16 reaches down to -32768, which would land just below -1 without the clamp.
float AxisValue(Sint16 v) { return glm::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

std::optional<InputEvent> SdlInputReader::Read(const SDL_Event& ev, PointerSpace space) {
    using Kind = InputEvent::Kind;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports a touch as a mouse event; the finger cases below already handle it.
            if (ev.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            // The right button is passed on as a held input and carries no position.
            if (ev.button.button == SDL_BUTTON_RIGHT)
                return Held(platform::HeldInput::SecondaryPointer, ev.type == SDL_MOUSEBUTTONDOWN);
            if (ev.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Pointer(ev.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp, kMousePointer,
                           FromWindow(ev.button.x, ev.button.y, space));
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return Pointer(Kind::PointerMove, kMousePointer, FromWindow(ev.motion.x, ev.motion.y, space));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = ev.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : ev.type == SDL_FINGERUP ? Kind::PointerUp
                                                        : Kind::PointerMove;
            return Pointer(kind, FingerPointer(ev.tfinger.fingerId), FromTouch(ev.tfinger.x, ev.tfinger.y, space));
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (ev.key.keysym.scancode == SDL_SCANCODE_SPACE) return Held(platform::HeldInput::Space, ev.type == SDL_KEYDOWN);
            const auto key = KeyOf(ev.key.keysym.scancode);
            if (!key) return std::nullopt;
            InputEvent e;
            e.kind = Kind::Key;
            e.key = *key;
            e.down = ev.type == SDL_KEYDOWN;
            return e;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // An event brings one axis only, so the other keeps its last value in stick_ and the
            // event sent always holds the full position.
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = AxisValue(ev.caxis.value);
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -AxisValue(ev.caxis.value);  // SDL: y down
            else return std::nullopt;
            InputEvent e;
            e.kind = Kind::PadStick;
            e.stick = stick_;
            return e;
        }
        default: return std::nullopt;
    }
}

}  // namespace backend
