// A small scene for the player upgrades: the character with its interaction listener and
// weapon view, the upgrades window on a canvas, an upgrade point, the shared records and a
// table, with the system injected and started the way the bootstrap and UI manager do it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "actors/PlayerComponent.h"
#include "actors/ViewPlayerUpgradesComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/ui/UIButton.h"
#include "production/PlayerUpgradeButtonComponent.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/PlayerUpgradesSystem.h"
#include "production/PlayerUpgradesUIScreen.h"
#include "production/UpgradesWindowBuild.h"
#include "support/PlayerFixture.h"

namespace test {

using Source::Scripts::PlayerUpgradeType;

// A table of (modifier, price) levels.
inline Source::Scripts::Configs::PlayerUpgradeConfig Table(PlayerUpgradeType type,
                                                           std::vector<std::pair<float, int>> levels) {
    // Each entry is a level, so its modifier applies at that index and its price is paid there to
    // reach the next one. The order of the pairs must be kept.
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

    void BuildCharacter() {
        MakeCharacter();
        AddHealthBar();
        AddInteraction();
        AddWeaponView();  // one model per level of the test table
    }

    void BuildWindow() {
        window = &BuildUpgradesWindow<Source::Scripts::UI::PlayerUpgradesUIScreen>(
            *this, "UpgradesScreen", kAnim,
            {PlayerUpgradeType::Weapon, PlayerUpgradeType::Speed, PlayerUpgradeType::Health});
        window->closeButton = &Widget("Close", *window->upgradesWindow).AddComponent<platform::UIButton>();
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
