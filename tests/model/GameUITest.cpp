/*
 * Checks that the GameUI counters follow the player record and that a changed counter animates its
 * plate, the object its label sits under. The scene is built by hand, and the labels and the
 * record are set before Subscribe. From there a write to an amount is enough to update the text at
 * once, without a frame, while the plate's scale moves as frames pass.
 */
#include <gtest/gtest.h>

#include "framework/Bootstrap.h"
#include "model/GameUI.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/UIText.h"

using namespace Source::Scripts;

TEST(GameUI, CountersFollowEveryAmountWriteAndTheKnivesCounterWaitsForTheBusiness) {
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
    // The text is kept current while its counter is hidden, so unlocking shows the right number at
    // once.
    EXPECT_EQ(knives.Text(), "3");
    EXPECT_EQ(things.Text(), "12");
    EXPECT_FALSE(knivesCounter.ActiveSelf()) << "carrying knives does not show it";
    hud.UnlockKnifesLabel();
    EXPECT_TRUE(knivesCounter.ActiveSelf());
}

TEST(GameUI, ACounterThatChangesPunchesItsPlateAndSettlesBack) {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    auto& root = scene.CreateObject("GameUI");
    auto& moneyPlate = scene.CreateObject("MoneyCounter", &root);
    auto& thingsPlate = scene.CreateObject("ThingsCounter", &root);
    platform::UIText& money = scene.CreateObject("Money", &moneyPlate).AddComponent<platform::UIText>();
    platform::UIText& things = scene.CreateObject("Things", &thingsPlate).AddComponent<platform::UIText>();
    auto& hud = root.AddComponent<UI::GameUI>();
    // The knives label may be null; the other two counters still work.
    hud.Labels(&money, nullptr, &things);
    PlayerData player;
    Corvane::Bootstrap::PlayerData(&player);
    hud.Subscribe();
    hud.UpdateValues();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    };
    // Half a second lets any punch from the first fill die down, so the scales measured later come
    // from the writes below.
    frames(30);

    player.DollarsAmount(25);
    frames(4);
    EXPECT_GT(moneyPlate.Node().LocalScale().x, 1.1f) << "swells";
    EXPECT_EQ(thingsPlate.Node().LocalScale(), glm::vec3(1.0f)) << "an unchanged counter keeps still";
    player.DollarsAmount(30);  // again while it swells: it starts over from rest, never grows
    frames(2);
    EXPECT_LT(moneyPlate.Node().LocalScale().x, 1.25f);
    frames(20);
    // Exact equality: the scale must land on 1, not merely come near it, within 22 frames of the
    // second write.
    EXPECT_EQ(moneyPlate.Node().LocalScale(), glm::vec3(1.0f)) << "settled back";
}
