/*
 * Events come in through Handle and only change remembered state: one drag, one pressed button,
 * the key flags and the pad's vector. Apply passes that state on to the engine's InputSource, so
 * an input lasts until another event or ReleaseAll changes it. A pointer going down belongs either
 * to a button or to the stick, and a drag outranks the keys, which outrank the pad.
 */
#include "backend/InputMapper.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace backend {

namespace {

constexpr float kDefaultRadius = 150.0f;  // canvas units, when no joystick is on screen
constexpr float kReferenceHeight = 1920.0f;

glm::vec2 ClampLength(glm::vec2 v, float limit) {
    const float length = glm::length(v);
    return length > limit ? v * (limit / length) : v;
}

}  // namespace

float InputMapper::RadiusPixels() const {
    // The first shown joystick in scene order that has a canvas decides. Its radius is kept at 1
    // pixel or more because Deflection divides by it.
    for (const platform::Component* c : engine_->GetScene().TrackedInSceneOrder<platform::Joystick>()) {
        const auto& j = static_cast<const platform::Joystick&>(*c);
        if (const platform::Canvas* canvas = platform::CanvasOf(j); canvas && platform::IsShownOnScreen(j))
            return std::max(1.0f, j.Radius() * canvas->ScaleFactor());
    }
    // In proportion to the screen's height: 1920 pixels give 150, 960 give 75.
    return kDefaultRadius * static_cast<float>(platform::ScreenSizeOf(*engine_).y) / kReferenceHeight;
}

void InputMapper::Handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown: PointerDown(e); break;
        case InputEvent::Kind::PointerMove: PointerMove(e); break;
        case InputEvent::Kind::PointerUp: PointerUp(e); break;
        case InputEvent::Kind::Key: keys_[static_cast<std::size_t>(e.key)] = e.down; break;
        case InputEvent::Kind::Held: heldInputs_[static_cast<std::size_t>(e.held)] = e.down; break;
        case InputEvent::Kind::PadStick:
            // Past the dead zone the value is not rescaled: a push of 0.5 stays 0.5, while a
            // corner of (1, 1) is shortened to length 1.
            pad_ = glm::length(e.stick) < kPadDeadZone ? glm::vec2(0.0f) : ClampLength(e.stick, 1.0f);
            break;
    }
}

void InputMapper::PointerDown(const InputEvent& e) {
    if (held_ && held_->pointer == e.pointer) return;  // a repeated down of the same pointer
    if (platform::UIButton* button = platform::UIButton::At(engine_->GetScene(), e.pixels)) {
        // There is one slot: a second pointer landing on a button is swallowed without taking over
        // the press or starting a drag.
        if (!held_) held_ = Held{e.pointer, button};
        return;
    }
    if (!drag_) drag_ = JoystickDrag{e.pointer, e.pixels, e.pixels};
}

void InputMapper::PointerMove(const InputEvent& e) {
    if (!drag_ || drag_->pointer != e.pointer) return;
    drag_->knob = drag_->origin + ClampLength(e.pixels - drag_->origin, RadiusPixels());
}

void InputMapper::PointerUp(const InputEvent& e) {
    if (drag_ && drag_->pointer == e.pointer) drag_.reset();
    if (held_ && held_->pointer == e.pointer) {
        // Until At returns this same address the pointer is only compared, never followed.
        platform::UIButton* button = held_->button;
        held_.reset();
        // Lifting off the button cancels, as on a phone; the button may be gone by now.
        if (platform::UIButton::At(engine_->GetScene(), e.pixels) == button) button->Press();
    }
}

void InputMapper::ReleaseAll() {
    drag_.reset();
    held_.reset();
    keys_.fill(false);
    heldInputs_.fill(false);
    pad_ = glm::vec2(0.0f);
}

glm::vec2 InputMapper::Deflection() const {
    // Even a finger resting at the origin hides keys and pad. The second clamp matters when the
    // radius has shrunk since the last move.
    if (drag_) return ClampLength((drag_->knob - drag_->origin) / RadiusPixels(), 1.0f);
    const auto held = [this](MoveKey k) { return keys_[static_cast<std::size_t>(k)] ? 1.0f : 0.0f; };
    const glm::vec2 keys{held(MoveKey::Right) - held(MoveKey::Left), held(MoveKey::Up) - held(MoveKey::Down)};
    // Opposite keys cancel to zero, which normalize cannot take, and let the pad steer; up with
    // right gives about (0.71, 0.71).
    if (keys != glm::vec2(0.0f)) return glm::normalize(keys);
    return pad_;
}

void InputMapper::Apply() const {
    auto* input = engine_->FindService<platform::InputSource>();
    if (!input) return;
    input->Stick(Deflection());
    // The primary pointer is held while a pointer is down, on a button or dragging.
    input->Held(platform::HeldInput::PrimaryPointer, drag_.has_value() || held_.has_value());
    for (platform::HeldInput h : {platform::HeldInput::SecondaryPointer, platform::HeldInput::Space})
        input->Held(h, heldInputs_[static_cast<std::size_t>(h)]);
}

}  // namespace backend

