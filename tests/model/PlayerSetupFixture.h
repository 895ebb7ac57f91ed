// The HUD's settings corner on a canvas, the player character with a weapon view, the shared
// records and an upgrade table: enough for the player set-up and settings systems.
#pragma once

#include <string>

#include "model/GameUI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "production/PlayerUpgradesConfig.h"
#include "support/PlayerFixture.h"

namespace test {

struct PlayerSetupFixture : PlayerFixture {
    Source::Scripts::Configs::PlayerUpgradesConfig config;
    Source::Scripts::UI::GameUI* hud = nullptr;

    PlayerSetupFixture() {
        MakeCharacter();
        AddHealthBar();
        AddWeaponView();
        BuildHud();
        injected.insert(injected.end(), {hud, &config});
    }

    // Folded, as the scene sets it: the toggle hidden, shrunk and transparent.
    void BuildHud() {
        auto& root = Widget("GameUI", MakeCanvas(), {1080, 1920});
        auto& content = Widget("Content", root, {1080, 1920});
        hud = &root.AddComponent<Source::Scripts::UI::GameUI>();
        auto& panel = Widget("SettingsPanel", content, {140, 145});
        hud->settingsPanel = panel.GetComponent<platform::UIRect>();
        auto& vibration = Widget("VibrationButton", panel, {100, 100});
        vibration.AddComponent<platform::UIImage>().Opacity(0.0f);
        vibration.Node().LocalScale(0.0f);
        vibration.SetActive(false);
        hud->vibrationButton = &vibration.AddComponent<platform::UIButton>();
        hud->settingsButton = &Widget("SettingsButton", content, {120, 120}).AddComponent<platform::UIButton>();
    }
};

}  // namespace test
