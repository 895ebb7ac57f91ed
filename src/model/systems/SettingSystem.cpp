/*
 * Restores the saved vibration, sound and music settings and runs the buttons that change them.
 * OnInit copies the player record into the system's flags, sets sprites and audio to match, and
 * subscribes the buttons. From then on a toggle's press goes through Flip, which changes flag,
 * sprite and record together, and the handler then saves the game. The settings button only folds
 * and unfolds the panel, so it saves nothing.
 */
#include "model/systems/SettingSystem.h"

#include "framework/Bootstrap.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "platform/audio/AudioService.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::Systems {

namespace {
constexpr float kTurnSeconds = 0.75f;  // the button ignores presses until its turn has ended
constexpr float kUnfoldSeconds = 0.5f;
constexpr float kUnfoldedHeight = 310.0f;  // [Units: canvas units]
constexpr float kFoldedHeight = 145.0f;    // [Units: canvas units]
constexpr float kToggleStep = 150.0f;      // each toggle below the vibration one [Units: canvas units]

// Sprite 0 stands for on and sprite 1 for off. A null button or one without an image is passed
// over, which lets callers hand in the optional sound and music buttons unchecked.
void ShowSprite(platform::UIButton* button, const std::array<platform::SpriteRef, 2>& sprites, bool on) {
    if (!button) return;
    auto* image = button->Object().GetComponent<platform::UIImage>();
    if (!image) return;
    image->Picture(sprites[on ? 0 : 1]);
    image->SetNativeSize();
}
}  // namespace

// The vibration and settings buttons must exist on the screen, while the sound and music ones may
// be missing. Both audio flags are read before ApplyAudio, since it sends the two of them at once.
void SettingSystem::OnInit() {
    isVibrating = player->vibrationsOn;
    SetVibrationSprite();
    subscriptions += screen->settingsButton->OnClick.Subscribe(this, &SettingSystem::OnSettingsButton);
    subscriptions += screen->vibrationButton->OnClick.Subscribe(this, &SettingSystem::OnVibrationButton);
    isSoundOn = player->soundOn;
    isMusicOn = player->musicOn;
    ShowSprite(screen->soundButton, soundSprites, isSoundOn);
    ShowSprite(screen->musicButton, musicSprites, isMusicOn);
    ApplyAudio();
    if (screen->soundButton) subscriptions += screen->soundButton->OnClick.Subscribe(this, &SettingSystem::OnSoundButton);
    if (screen->musicButton) subscriptions += screen->musicButton->OnClick.Subscribe(this, &SettingSystem::OnMusicButton);
}

// Without an audio service nothing is applied, yet the flags and the player record still change,
// so the choice is kept.
void SettingSystem::ApplyAudio() {
    auto* audio = GetEngine().FindService<platform::AudioService>();
    if (!audio) return;
    audio->SoundOn(isSoundOn);
    audio->MusicOn(isMusicOn);
}

// The member pointer names the record field that mirrors the flag, so both hold the same value
// after a press. Flip does not save: callers do so afterwards, once the record holds the new
// value.
void SettingSystem::Flip(bool& on, bool PlayerData::*kept, platform::UIButton* button,
                         const std::array<platform::SpriteRef, 2>& sprites) {
    on = !on;
    ShowSprite(button, sprites, on);
    player->*kept = on;
}

void SettingSystem::OnSoundButton() {
    Flip(isSoundOn, &PlayerData::soundOn, screen->soundButton, soundSprites);
    ApplyAudio();
    Corvane::Bootstrap::SaveGame();
}

void SettingSystem::OnMusicButton() {
    Flip(isMusicOn, &PlayerData::musicOn, screen->musicButton, musicSprites);
    ApplyAudio();
    Corvane::Bootstrap::SaveGame();
}

void SettingSystem::SetVibrationSprite() { ShowSprite(screen->vibrationButton, vibrationSprites, isVibrating); }

void SettingSystem::OnVibrationButton() {
    Flip(isVibrating, &PlayerData::vibrationsOn, screen->vibrationButton, vibrationSprites);
    Corvane::Bootstrap::SaveGame();
}

// isExpanded changes only when the turn ends, so until then it still tells the old state; the
// button stays unpressable meanwhile, or a second press would start the same move again. The turn
// takes 0.75 s and the panel 0.5 s, so the panel has settled before the next press.
void SettingSystem::OnSettingsButton() {
    const bool unfolding = !isExpanded;
    platform::UIButton& button = *screen->settingsButton;
    button.Pressable(false);

    platform::SceneNode& turning = button.Node();
    const float turnTo = unfolding ? -180.0f : 180.0f;  // about the view axis [Units: degrees]
    PlayTween(platform::FloatTo([&turning] { return turning.LocalEulerAngles().z; },
                                [&turning](float z) { turning.LocalEulerAngles({0.0f, 0.0f, z}); }, turnTo,
                                kTurnSeconds, &turning, &button.Object()))
        .OnComplete([this, &turning, &button] {
            // Back to zero, so that the next turn starts from 0 again, whichever way it goes.
            turning.LocalEulerAngles(glm::vec3(0.0f));
            isExpanded = !isExpanded;
            button.Pressable(true);
        });

    // Each optional toggle that is present adds one step to the unfolded height: with both it is
    // 310 + 2 * 150 = 610, with one 460, with none 310.
    const float extraToggles = (screen->soundButton ? 1.0f : 0.0f) + (screen->musicButton ? 1.0f : 0.0f);
    platform::UIRect& panel = *screen->settingsPanel;
    PlayTween(platform::SizeTo(
        panel, {panel.Size().x, unfolding ? kUnfoldedHeight + kToggleStep * extraToggles : kFoldedHeight},
        kUnfoldSeconds));

    for (platform::UIButton* toggle : {screen->vibrationButton, screen->soundButton, screen->musicButton}) {
        if (!toggle) continue;
        platform::SceneObject& shown = toggle->Object();
        // Needed when unfolding, because the last fold left the toggle inactive. When folding, it
        // stays active until it has shrunk to nothing, and the completion then switches it off.
        shown.SetActive(true);
        PlayTween(platform::ScaleTo(shown.Node(), unfolding ? 1.0f : 0.0f, kUnfoldSeconds))
            .OnComplete([&shown, unfolding] { shown.SetActive(unfolding); });
        if (auto* image = shown.GetComponent<platform::UIImage>())
            PlayTween(platform::FadeTo(*image, unfolding ? 1.0f : 0.0f, kUnfoldSeconds));
    }
}

}  // namespace Source::Scripts::Systems
