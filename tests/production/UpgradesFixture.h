// A small scene for the player upgrades: the character with its interaction listener and
// weapon view, the upgrades window on a canvas, an upgrade point, the shared records and a
// table, with the system injected and started the way the bootstrap and UI manager do it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "framework/Injector.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "production/PlayerUpgradeButtonComponent.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/PlayerUpgradesSystem.h"
#include "production/PlayerUpgradesUIScreen.h"
#include "production/ViewPlayerUpgradesComponent.h"

namespace test {

using Source::Scripts::PlayerUpgradeType;

// A table of (modifier, price) levels.
inline Source::Scripts::Configs::PlayerUpgradeConfig Table(PlayerUpgradeType type,
                                                           std::vector<std::pair<float, int>> levels) {
    Source::Scripts::Configs::PlayerUpgradeConfig c;
    c.type = type;
    for (auto [modifier, price] : levels) c.upgrades.push_back({modifier, price});
    return c;
}

struct UpgradesFixture : ::testing::Test {
    static constexpr float kAnim = 0.3f;
    Source::Scripts::GameData game;
    Source::Scripts::PlayerData player;
    Source::Scripts::Configs::PlayerUpgradesConfig config;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    Source::Scripts::Components::PlayerComponent* character = nullptr;
    Corvane::CollisionListener* interact = nullptr;
    Source::Scripts::Components::ViewPlayerUpgradesComponent* weaponView = nullptr;
    Source::Scripts::UI::PlayerUpgradesUIScreen* window = nullptr;
    Source::Scripts::Systems::PlayerUpgradesSystem* system = nullptr;
    platform::SceneObject* point = nullptr;
    std::vector<std::string> analytics;
    std::vector<PlayerUpgradeType> published;
    int saves = 0;

    UpgradesFixture() {
        Corvane::Bootstrap::Reset();
        Corvane::Bootstrap::GameData(&game);
        Corvane::Bootstrap::PlayerData(&player);
        listening += Corvane::Bootstrap::SaveEvent.Subscribe([this] { ++saves; });
        Source::Scripts::GameData::AnalyticsSink([this](std::string_view n) { analytics.emplace_back(n); });
        using namespace Source::Scripts::Systems::Event_System;
        listening += InteractionEventBus::Subscribe(InteractionEventType::PlayerUpgrade, [this](const IEventData* data) {
            published.push_back(dynamic_cast<const PlayerUpgradeEventData&>(*data).Type());
        });
        config.upgradeConfigs = {Table(PlayerUpgradeType::Weapon, {{10, 50}, {15, 120}, {22, 0}}),
                                 Table(PlayerUpgradeType::Speed, {{1.5f, 40}, {1.3f, 100}, {1.1f, 0}}),
                                 Table(PlayerUpgradeType::Health, {{100, 40}, {150.9f, 100}, {220, 0}})};
        BuildCharacter();
        BuildWindow();
        point = &scene.CreateObject("UpgradePoint");
        point->AddComponent<Source::Scripts::Components::PlayerUpgradePointComponent>();
        system = &scene.CreateObject("PlayerUpgradesSystem").AddComponent<Source::Scripts::Systems::PlayerUpgradesSystem>();
    }
    ~UpgradesFixture() override {
        Source::Scripts::GameData::AnalyticsSink(nullptr);
        Corvane::Bootstrap::GameData(nullptr);
        Corvane::Bootstrap::PlayerData(nullptr);
        Corvane::Bootstrap::Reset();
    }

    void BuildCharacter() {
        auto& o = scene.CreateObject("Player");
        character = &o.AddComponent<Source::Scripts::Components::PlayerComponent>();
        character->barFill = &scene.CreateObject("Bar", &o).AddComponent<platform::UIImage>();
        interact = &scene.CreateObject("Interaction", &o).AddComponent<Corvane::CollisionListener>();
        character->InteractListener(interact);
        weaponView = &o.AddComponent<Source::Scripts::Components::ViewPlayerUpgradesComponent>();
        // One model per level of the test table.
        for (int level = 0; level < 3; ++level)
            weaponView->viewModels.push_back({{level}, &scene.CreateObject("Weapon" + std::to_string(level), &o)});
        character->ViewPlayerUpgradesComponent(weaponView);
        game.playerComponent = character;
    }

    platform::SceneObject& Widget(const std::string& name, platform::SceneObject& parent) {
        auto& o = scene.CreateObject(name, &parent);
        o.AddComponent<platform::UIRect>().Size({100, 100});
        return o;
    }

    void BuildWindow() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UIRect>().Stretch();
        auto& root = Widget("UpgradesScreen", canvas);
        auto& content = Widget("Content", root);
        auto& panel = Widget("Window", content);
        window = &root.AddComponent<Source::Scripts::UI::PlayerUpgradesUIScreen>();  // takes its first child
        window->upgradesWindow = &panel;
        window->animDuration = kAnim;
        for (PlayerUpgradeType type : {PlayerUpgradeType::Weapon, PlayerUpgradeType::Speed, PlayerUpgradeType::Health}) {
            const std::string name = Source::Scripts::ToString(type);
            auto& row = Widget("Row." + name, panel);
            auto& r = row.AddComponent<Source::Scripts::Components::PlayerUpgradeButtonComponent>();
            r.Type(type);
            r.ProgressSlider(&Widget(name + ".Slider", row).AddComponent<platform::UISlider>(0.0f, 10.0f));
            r.PriceText(&Widget(name + ".Price", row).AddComponent<platform::UIText>());
            r.Button(&Widget(name + ".Buy", row).AddComponent<platform::UIButton>());
            r.MaxObject(&Widget(name + ".Max", row));
            window->upgradeComponents.push_back(&r);
        }
        window->closeButton = &Widget("Close", panel).AddComponent<platform::UIButton>();
    }

    // Injection, the UI manager's Subscribe, then the Game state's OnInit.
    void Start(std::vector<Corvane::IInjectable*> extra = {}) {
        std::vector<Corvane::IInjectable*> items{window, &game, &player, &config};
        items.insert(items.end(), extra.begin(), extra.end());
        system->InjectFields(Corvane::Injector(items));
        window->Subscribe();
        system->OnInit();
        Seconds(0.1f);
    }

    void Level(PlayerUpgradeType type, int level) {
        player.playerUpgradesData.GetLevel(type);
        (*player.playerUpgradesData.upgradesDictionary)[type] = level;
    }
    Source::Scripts::Components::PlayerUpgradeButtonComponent& Row(PlayerUpgradeType type) {
        return *window->upgradeComponents[static_cast<std::size_t>(type)];
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) engine.Frame(1.0f / 60);
    }
    float WindowScale() const { return window->upgradesWindow->Node().LocalScale().x; }

    platform::Subscriptions listening;  // last: gone before what its listeners touch
};

}  // namespace test
