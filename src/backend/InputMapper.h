// Turns the player's hands into the game's input: the floating joystick and button presses.
// A pointer that goes down on a shown button belongs to that button and presses it when it
// lifts over it (a button that is not pressable swallows the touch and does nothing); anywhere
// else it starts the floating joystick there: the knob follows the drag, the deflection is the
// drag over the radius, clamped to 1, and the stick is released on lift. With no drag, the
// movement keys (WASD, arrows) and then the gamepad's left stick steer.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "backend/InputEvent.h"

namespace platform {
class Engine;
class UIButton;
}  // namespace platform

namespace backend {

struct JoystickDrag {
    int pointer = 0;
    glm::vec2 origin{0.0f};  // where the drag began [Units: px]
    glm::vec2 knob{0.0f};    // where the knob is drawn, at most a radius from the origin [Units: px]
};

class InputMapper {
public:
    // A pad deflection below this counts as rest. [Limit: 0 to 1]
    static constexpr float kPadDeadZone = 0.2f;

    explicit InputMapper(platform::Engine& engine) : engine_(&engine) {}

    void Handle(const InputEvent& event);
    // Writes this frame's deflection and held buttons and keys into the engine's InputSource.
    void Apply() const;
    // The deflection the joystick reads: x right, y up, length at most 1.
    glm::vec2 Deflection() const;
    const std::optional<JoystickDrag>& Drag() const { return drag_; }
    // Forgets held pointers and keys (the window lost focus).
    void ReleaseAll();
    // The drag radius of a full deflection: the shown joystick's, scaled to the screen.
    // [Units: px]
    float RadiusPixels() const;

private:
    struct Held {
        int pointer;
        platform::UIButton* button;
    };
    void PointerDown(const InputEvent& e);
    void PointerMove(const InputEvent& e);
    void PointerUp(const InputEvent& e);

    platform::Engine* engine_;
    std::optional<JoystickDrag> drag_;
    std::optional<Held> held_;
    std::array<bool, 4> keys_{};
    std::array<bool, 3> heldInputs_{};  // by HeldInput; the primary pointer is read from the drag
    glm::vec2 pad_{0.0f};
};

}  // namespace backend
