// The screen that holds the on-screen joystick the movement system reads.
#pragma once

#include "framework/UIScreen.h"

namespace platform {
class Joystick;
}

namespace Source::Scripts::UI {

class JoystickUIScreen : public Corvane::UIScreen {
public:
    platform::Joystick* Joystick = nullptr;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
