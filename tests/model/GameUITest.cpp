#include <gtest/gtest.h>

#include "framework/Bootstrap.h"
#include "model/GameUI.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/ui/UIText.h"

using namespace Source::Scripts;

TEST(GameUI, CountersFollowEveryAmountWriteAndTheKnivesCounterWaitsForTheBusiness) {
    Corvane::Bootstrap::Reset();
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    auto& root = scene.CreateObject("GameUI");
    auto& content = scene.CreateObject("Content", &root);
    const auto label = [&](const char* name, platform::SceneObject& parent) -> platform::UIText& {
        return scene.CreateObject(name, &parent).AddComponent<platform::UIText>();
    };
    auto& knivesCounter = scene.CreateObject("KnivesCounter", &content);
    platform::UIText& money = label("Money", content);
    platform::UIText& knives = label("Knives", knivesCounter);
    platform::UIText& things = label("Things", content);
    auto& hud = root.AddComponent<UI::GameUI>();
    hud.Labels(&money, &knives, &things);
    PlayerData player;
    Corvane::Bootstrap::PlayerData(&player);

    hud.Subscribe();
    EXPECT_FALSE(knivesCounter.ActiveSelf());
    player.DollarsAmount(40);
    EXPECT_EQ(money.Text(), "40$");
    player.KnifeAmount(3);
    player.ThingsAmount(12);
    EXPECT_EQ(money.Text(), "40$");
    EXPECT_EQ(knives.Text(), "3");
    EXPECT_EQ(things.Text(), "12");
    EXPECT_FALSE(knivesCounter.ActiveSelf()) << "carrying knives does not show it";
    hud.UnlockKnifesLabel();
    EXPECT_TRUE(knivesCounter.ActiveSelf());

    Corvane::Bootstrap::PlayerData(nullptr);
    Corvane::Bootstrap::Reset();
}
