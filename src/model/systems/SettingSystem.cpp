#include "model/systems/SettingSystem.h"

#include "framework/Bootstrap.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::Systems {

namespace {
constexpr float kTurnSeconds = 0.75f;  // the button ignores presses until its turn has ended
constexpr float kUnfoldSeconds = 0.5f;
constexpr float kUnfoldedHeight = 250.0f;  // [Units: canvas units]
constexpr float kFoldedHeight = 125.0f;    // [Units: canvas units]
}  // namespace

void SettingSystem::OnInit() {
    isVibrating = player->vibrationsOn;
    SetVibrationSprite();
    screen->settingsButton->OnClick.Subscribe(this, &SettingSystem::OnSettingsButton);
    screen->vibrationButton->OnClick.Subscribe(this, &SettingSystem::OnVibrationButton);
}

void SettingSystem::SetVibrationSprite() {
    auto* image = screen->vibrationButton->Object().GetComponent<platform::UIImage>();
    if (!image) return;
    image->Picture(vibrationSprites[isVibrating ? 0 : 1]);
    image->SetNativeSize();
}

void SettingSystem::OnVibrationButton() {
    isVibrating = !isVibrating;
    SetVibrationSprite();
    player->vibrationsOn = isVibrating;
    Corvane::Bootstrap::SaveGame();
}

void SettingSystem::OnSettingsButton() {
    platform::TweenManager& tweens = GetEngine().Tweens();
    const bool unfolding = !isExpanded;
    platform::UIButton& button = *screen->settingsButton;
    button.Pressable(false);

    platform::SceneNode& turning = button.Node();
    const float turnTo = unfolding ? -180.0f : 180.0f;  // about the view axis [Units: degrees]
    tweens
        .Play(platform::FloatTo([&turning] { return turning.LocalEulerAngles().z; },
                                [&turning](float z) { turning.LocalEulerAngles({0.0f, 0.0f, z}); }, turnTo,
                                kTurnSeconds, &turning, &button.Object()))
        .OnComplete([this, &turning, &button] {
            turning.LocalEulerAngles(glm::vec3(0.0f));
            isExpanded = !isExpanded;
            button.Pressable(true);
        });

    platform::UIRect& panel = *screen->settingsPanel;
    tweens.Play(platform::SizeTo(panel, {panel.Size().x, unfolding ? kUnfoldedHeight : kFoldedHeight},
                                 kUnfoldSeconds));

    platform::SceneObject& vibration = screen->vibrationButton->Object();
    vibration.SetActive(true);
    tweens.Play(platform::ScaleTo(vibration.Node(), unfolding ? 1.0f : 0.0f, kUnfoldSeconds))
        .OnComplete([&vibration, unfolding] { vibration.SetActive(unfolding); });
    if (auto* image = vibration.GetComponent<platform::UIImage>())
        tweens.Play(platform::FadeTo(*image, unfolding ? 1.0f : 0.0f, kUnfoldSeconds));
}

}  // namespace Source::Scripts::Systems
