// A small scene for the player upgrades: the character with its interaction listener and
// weapon view, the upgrades window on a canvas, an upgrade point, the shared records and a
// table, with the system injected and started the way the bootstrap and UI manager do it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/InteractionEventBus.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "production/PlayerUpgradeButtonComponent.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/PlayerUpgradesSystem.h"
#include "production/PlayerUpgradesUIScreen.h"
#include "support/PlayerFixture.h"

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

struct UpgradesFixture : PlayerFixture {
    static constexpr float kAnim = 0.3f;
    Source::Scripts::Configs::PlayerUpgradesConfig config;
    Source::Scripts::UI::PlayerUpgradesUIScreen* window = nullptr;
    Source::Scripts::Systems::PlayerUpgradesSystem* system = nullptr;
    platform::SceneObject* point = nullptr;
    std::vector<PlayerUpgradeType> published;

    UpgradesFixture() {
        using namespace Source::Scripts::Systems::Event_System;
        InteractionEventBus::Subscribe(InteractionEventType::PlayerUpgrade, [this](const IEventData* data) {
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

    void BuildCharacter() {
        MakeCharacter();
        AddHealthBar();
        AddInteraction();
        AddWeaponView();  // one model per level of the test table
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
        extra.insert(extra.begin(), {window, &config});
        Inject(*system, extra);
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
    float WindowScale() const { return window->upgradesWindow->Node().LocalScale().x; }
};

}  // namespace test
