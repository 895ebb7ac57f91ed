// The HUD's settings corner: the settings button unfolds a panel holding the vibration
// toggle, whose state is kept in the player record. The panel starts folded at every start.
#pragma once

#include <array>

#include "framework/GameSystemWithScreen.h"
#include "model/GameUI.h"
#include "platform/render/SpriteRef.h"

namespace Source::Scripts::Systems {

class SettingSystem : public Corvane::GameSystemWithScreen<UI::GameUI> {
public:
    // Shown on the vibration button: [0] while vibration is on, [1] while it is off.
    std::array<platform::SpriteRef, 2> vibrationSprites;
    bool isExpanded = false;
    bool isVibrating = true;

    void OnInit() override;
    void SetVibrationSprite();
    void OnSettingsButton();
    void OnVibrationButton();
};

}  // namespace Source::Scripts::Systems
