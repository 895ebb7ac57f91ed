// What every gameplay test stands on: the shared records handed to the bootstrap (saves and
// analytics events counted), an engine with its scene and its own game session, the player character built from the
// parts a test needs, and systems injected the way the injection installer does it. Each
// folder's fixture builds the rest of its scene around it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "actors/PlayerComponent.h"
#include "actors/ViewPlayerUpgradesComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "framework/GameSystem.h"
#include "framework/Injector.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Subscription.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace test {

struct PlayerFixture : ::testing::Test {
    static constexpr float kFrame = 1.0f / 60;
    Source::Scripts::GameData game;
    Source::Scripts::PlayerData player;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    Source::Scripts::Components::PlayerComponent* character = nullptr;
    Corvane::CollisionListener* interact = nullptr;
    Source::Scripts::Components::ViewPlayerUpgradesComponent* weaponView = nullptr;
    std::vector<Corvane::IInjectable*> injected{&game, &player};  // what every system is handed
    std::vector<std::string> analytics;
    int saves = 0;

    PlayerFixture() {
        Corvane::Bootstrap::GameData(&game);
        Corvane::Bootstrap::PlayerData(&player);
        listening += Corvane::Bootstrap::SaveEvent().Subscribe([this] { ++saves; });
        Source::Scripts::GameData::AnalyticsSink([this](std::string_view n) { analytics.emplace_back(n); });
    }
    ~PlayerFixture() override { Source::Scripts::GameData::AnalyticsSink(nullptr); }

    // The bare character, known to the game data; the parts below go on it.
    platform::SceneObject& MakeCharacter() {
        auto& o = scene.CreateObject("Player");
        character = &o.AddComponent<Source::Scripts::Components::PlayerComponent>();
        game.playerComponent = character;
        return o;
    }
    platform::SceneObject& AddHealthBar() {
        auto& bar = scene.CreateObject("Bar", &character->Object());
        character->barFill = &bar.AddComponent<platform::UIImage>();
        return bar;
    }
    void AddInteraction() {
        interact = &scene.CreateObject("Interaction", &character->Object()).AddComponent<Corvane::CollisionListener>();
        character->InteractListener(interact);
    }
    // One weapon model per level 0 to levels - 1.
    void AddWeaponView(int levels = 3) {
        auto& o = character->Object();
        weaponView = &o.AddComponent<Source::Scripts::Components::ViewPlayerUpgradesComponent>();
        for (int level = 0; level < levels; ++level)
            weaponView->viewModels.push_back({{level}, &scene.CreateObject("Weapon" + std::to_string(level), &o)});
        character->ViewPlayerUpgradesComponent(weaponView);
    }

    // A screen canvas over the whole screen, and a widget of a size on it.
    platform::SceneObject& MakeCanvas() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UIRect>().Stretch();
        return canvas;
    }
    platform::SceneObject& Widget(const std::string& name, platform::SceneObject& parent, glm::vec2 size = {100, 100}) {
        auto& o = scene.CreateObject(name, &parent);
        o.AddComponent<platform::UIRect>().Size(size);
        return o;
    }

    void Inject(Corvane::GameSystem& system, std::vector<Corvane::IInjectable*> extra = {}) {
        std::vector<Corvane::IInjectable*> items = injected;
        items.insert(items.end(), extra.begin(), extra.end());
        system.InjectFields(Corvane::Injector(items));
    }
    void Seconds(float s) {
        for (float t = 0; t < s; t += kFrame) engine.Frame(kFrame);
    }

    // Last: gone first, before anything its listeners touch. Fixtures built on this one add theirs.
    platform::Subscriptions listening;
};

}  // namespace test
