/*
 * Runs the upgrade shop from the player's interaction trigger. Entering the upgrade point shows
 * the window and refreshes it, leaving hides it, and a row's click goes through Upgrade to
 * CheckOpportunityToBuy. The display and the purchase both use that check, so a button and its
 * click follow the same rule. A purchase takes the dollars, raises the level, saves, refreshes the
 * rows and then publishes the event.
 */
#include "production/PlayerUpgradesSystem.h"

#include <string>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"
#include "production/PlayerUpgradeButtonComponent.h"
#include "production/PlayerUpgradePointComponent.h"

namespace Source::Scripts::Systems {

namespace {
constexpr float kSliderSeconds = 0.5f;

bool IsUpgradePoint(platform::SceneNode& other) {
    return other.Object().GetComponent<Components::PlayerUpgradePointComponent>() != nullptr;
}
}  // namespace

void PlayerUpgradesSystem::InjectFields(const Corvane::Injector& in) {
    GameSystemWithScreen::InjectFields(in);
    in(upgradesConfig);
}

void PlayerUpgradesSystem::OnInit() {
    UpdateWindow();
    Corvane::CollisionListener* listener = game->playerComponent->InteractListener();
    subscriptions += listener->TriggerEnterEvent.Subscribe(this, &PlayerUpgradesSystem::OpenUpgradesWindow);
    subscriptions += listener->TriggerExitEvent.Subscribe(this, &PlayerUpgradesSystem::CloseUpgradesWindow);
    subscriptions += screen->OnClickUpgradeAction.Subscribe(this, &PlayerUpgradesSystem::Upgrade);
}

void PlayerUpgradesSystem::OpenUpgradesWindow(platform::SceneNode& other) {
    if (!IsUpgradePoint(other)) return;
    screen->Show();
    // Dollars may have changed since the last refresh, and the buttons' state depends on them.
    UpdateWindow();
}

void PlayerUpgradesSystem::CloseUpgradesWindow(platform::SceneNode& other) {
    if (IsUpgradePoint(other)) screen->HideWindow(true, nullptr);
}

void PlayerUpgradesSystem::UpdateWindow() {
    for (Components::PlayerUpgradeButtonComponent* row : screen->UpgradeComponents()) {
        const Configs::PlayerUpgradeConfig& table = upgradesConfig->Get(row->Type());
        const int level = player->playerUpgradesData.GetLevel(row->Type());
        platform::UISlider& slider = *row->ProgressSlider();
        GetEngine().Tweens().KillTarget(&slider);  // the newest level wins over an older slide
        GetEngine().Tweens().Play(platform::SliderValueTo(slider, static_cast<float>(level), kSliderSeconds));
        // At the top level this is the last entry's price, which no purchase charges.
        row->PriceText()->Text(std::to_string(table.At(level).NextUpgradePrice()));
        // False only asks. Passing true would buy during a refresh, and as Buy refreshes again, it
        // would go on buying while the dollars last.
        row->Button()->Pressable(CheckOpportunityToBuy(row->Type(), false));
        row->MaxObject()->SetActive(level >= table.MaxLevel());
    }
}

void PlayerUpgradesSystem::Upgrade(PlayerUpgradeType type) { CheckOpportunityToBuy(type, true); }

bool PlayerUpgradesSystem::CheckOpportunityToBuy(PlayerUpgradeType type, bool needBuy) {
    const Configs::PlayerUpgradeConfig& table = upgradesConfig->Get(type);
    const int level = player->playerUpgradesData.GetLevel(type);
    const int price = table.At(level).NextUpgradePrice();
    // Reaching the price exactly is enough, and the top level is never buyable: with 100 dollars
    // and a price of 100, level 2 of 3 can be raised, level 3 cannot.
    const bool buyable = player->DollarsAmount() >= price && level < table.MaxLevel();
    if (buyable && needBuy) Buy(type, price);
    return buyable;
}

void PlayerUpgradesSystem::Buy(PlayerUpgradeType type, int price) {
    using namespace Event_System;
    player->DollarsAmount(player->DollarsAmount() - price);
    player->playerUpgradesData.AddLevel(type);
    Corvane::Bootstrap::SaveGame();
    // The rows are judged again on what is left: 150 dollars less 100 leaves 50, so another row
    // priced 60 stops being pressable.
    UpdateWindow();
    const PlayerUpgradeEventData data(type);
    InteractionEventBus::Publish(InteractionEventType::PlayerUpgrade, &data);
}

}  // namespace Source::Scripts::Systems
