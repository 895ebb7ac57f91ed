// The HUD's settings corner on a canvas, the player character with a weapon view, the shared
// records and an upgrade table: enough for the player set-up and settings systems.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/Injector.h"
#include "model/GameData.h"
#include "model/GameUI.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/ViewPlayerUpgradesComponent.h"

namespace test {

struct PlayerSetupFixture : ::testing::Test {
    Source::Scripts::GameData game;
    Source::Scripts::PlayerData player;
    Source::Scripts::Configs::PlayerUpgradesConfig config;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    Source::Scripts::Components::PlayerComponent* character = nullptr;
    Source::Scripts::Components::ViewPlayerUpgradesComponent* weaponView = nullptr;
    Source::Scripts::UI::GameUI* hud = nullptr;
    std::vector<std::string> analytics;
    int saves = 0;

    PlayerSetupFixture() {
        Corvane::Bootstrap::Reset();
        Corvane::Bootstrap::GameData(&game);
        Corvane::Bootstrap::PlayerData(&player);
        listening += Corvane::Bootstrap::SaveEvent.Subscribe([this] { ++saves; });
        Source::Scripts::GameData::AnalyticsSink([this](std::string_view n) { analytics.emplace_back(n); });
        BuildCharacter();
        BuildHud();
    }
    ~PlayerSetupFixture() override {
        Source::Scripts::GameData::AnalyticsSink(nullptr);
        Corvane::Bootstrap::GameData(nullptr);
        Corvane::Bootstrap::PlayerData(nullptr);
        Corvane::Bootstrap::Reset();
    }

    void BuildCharacter() {
        auto& o = scene.CreateObject("Player");
        character = &o.AddComponent<Source::Scripts::Components::PlayerComponent>();
        character->barFill = &scene.CreateObject("Bar", &o).AddComponent<platform::UIImage>();
        weaponView = &o.AddComponent<Source::Scripts::Components::ViewPlayerUpgradesComponent>();
        for (int level = 0; level < 3; ++level)
            weaponView->viewModels.push_back({{level}, &scene.CreateObject("Weapon" + std::to_string(level), &o)});
        character->ViewPlayerUpgradesComponent(weaponView);
        game.playerComponent = character;
    }

    platform::SceneObject& Widget(const std::string& name, platform::SceneObject& parent, glm::vec2 size) {
        auto& o = scene.CreateObject(name, &parent);
        o.AddComponent<platform::UIRect>().Size(size);
        return o;
    }

    // Folded, as the scene sets it: the toggle hidden, shrunk and transparent.
    void BuildHud() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UIRect>().Stretch();
        auto& root = Widget("GameUI", canvas, {1080, 1920});
        auto& content = Widget("Content", root, {1080, 1920});
        hud = &root.AddComponent<Source::Scripts::UI::GameUI>();
        auto& panel = Widget("SettingsPanel", content, {120, 125});
        hud->settingsPanel = panel.GetComponent<platform::UIRect>();
        auto& vibration = Widget("VibrationButton", panel, {100, 100});
        vibration.AddComponent<platform::UIImage>().Opacity(0.0f);
        vibration.Node().LocalScale(0.0f);
        vibration.SetActive(false);
        hud->vibrationButton = &vibration.AddComponent<platform::UIButton>();
        hud->settingsButton = &Widget("SettingsButton", content, {120, 120}).AddComponent<platform::UIButton>();
    }

    void Inject(Corvane::GameSystem& system) {
        std::vector<Corvane::IInjectable*> items{hud, &game, &player, &config};
        system.InjectFields(Corvane::Injector(items));
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) engine.Frame(1.0f / 60);
    }

    platform::Subscriptions listening;  // last: gone before what its listeners touch
};

}  // namespace test
