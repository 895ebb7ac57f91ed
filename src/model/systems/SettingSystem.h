// The HUD's settings corner: the settings button unfolds a panel holding the vibration, sound
// and music toggles, whose states are kept in the player record (the audio service follows the
// last two). The panel starts folded at every start.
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
    // The same for the sound and the music toggles.
    std::array<platform::SpriteRef, 2> soundSprites;
    std::array<platform::SpriteRef, 2> musicSprites;
    bool isExpanded = false;
    bool isVibrating = true;
    bool isSoundOn = true;
    bool isMusicOn = true;

    void OnInit() override;
    void SetVibrationSprite();
    void OnSettingsButton();
    void OnVibrationButton();
    void OnSoundButton();
    void OnMusicButton();

private:
    void ApplyAudio();
    // A toggle's press: its state flips, its button shows it and the player record keeps it.
    void Flip(bool& on, bool PlayerData::*kept, platform::UIButton* button,
              const std::array<platform::SpriteRef, 2>& sprites);
};

}  // namespace Source::Scripts::Systems
