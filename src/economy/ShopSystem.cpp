/*
 * Sells the carried loot over many short steps, starting from the player's trigger or from the
 * sell button. Entering a shop stores target and loopType, which the selling routine reads, so
 * both must be set before it starts. Loot other than knives goes straight to the routine, while a
 * knife shop only shows the button and waits for OnSale.
 */
#include "economy/ShopSystem.h"

#include "actors/PlayerComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/PopUpSystem.h"
#include "economy/ShopComponent.h"
#include "framework/CollisionListener.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;

constexpr float kStepSeconds = 0.05f;
}  // namespace

void ShopSystem::OnInit() {
    game->exchanges = exchanges;
    if (screen) subscriptions += screen->OnSale.Subscribe(this, &ShopSystem::SellWithButton);
    Corvane::CollisionListener* touch = game->playerComponent->InteractListener();
    subscriptions += touch->TriggerEnterEvent.Subscribe(this, &ShopSystem::SellLoot);
    subscriptions += touch->TriggerExitEvent.Subscribe(this, &ShopSystem::Hide);
}

void ShopSystem::SellLoot(platform::SceneNode& other) {
    auto* shop = other.Object().GetComponent<Components::ShopComponent>();
    if (!shop) return;
    target = &shop->Object();
    loopType = shop->lootType;
    if (shop->lootType != LootType::Knife) {
        StartRoutine(SellLootRoutine());
        return;
    }
    // Showing the button leaves its pressable state alone, so the check that follows sets it:
    // without knives the button appears but cannot be pressed.
    ShowButton();
    CheckToCanSale(LootType::Knife);
}

void ShopSystem::SellWithButton() { StartRoutine(SellLootRoutine()); }

void ShopSystem::Hide(platform::SceneNode& other) {
    if (other.Object().GetComponent<Components::ShopComponent>() && screen) screen->HideButton(true, true, nullptr);
}

bool ShopSystem::CheckToCanSale(LootType type) {
    const bool can = player->GetAmount(type) > 0;
    if (screen) screen->ButtonCanSale(can);
    return can;
}

platform::Routine ShopSystem::SellLootRoutine() {
    // The step is fixed from the amount carried at the start: 57 pieces at 0.1 give 5 per step, so
    // eleven steps sell 5 and a twelfth sells the last 2.
    int step = static_cast<int>(static_cast<float>(player->GetAmount(loopType)) * spendModifier);
    int rate = 0;
    for (const Exchange& e : exchanges)
        if (e.type == loopType) {
            rate = e.count;
            break;
        }
    // Small amounts round down to 0, as 7 pieces at 0.1 do, and a step of 0 would never empty the
    // hands and leave the loop running.
    if (step == 0) step = 1;
    if (CheckToCanSale(loopType)) {
        InteractionEventBus::Publish(InteractionEventType::SaleAnything);
        platform::PlaySound(GetEngine(), "sale");
    }
    // The amount is read again on each pass, so loot of this type picked up during the wait is
    // sold as well.
    while (player->GetAmount(loopType) > 0) {
        if (player->GetAmount(loopType) < step) step = player->GetAmount(loopType);
        player->SetAmount(loopType, player->GetAmount(loopType) - step);
        const int paid = SaturatingProduct(step, rate);
        player->DollarsAmount(SaturatingAdd(player->DollarsAmount(), paid));
        PopUpSystem::DollarsGained(game->playerComponent->Node().Position(), paid);
        if (target) Spend(*target, loopType);
        co_await platform::WaitSeconds{kStepSeconds};
    }
}

void ShopSystem::Spend(platform::SceneObject& to, LootType lootType) {
    using Extensions::FlyAnimationExtension;
    // Flies one item however many pieces the step sold; the dollars are already paid, so no
    // landing callback is passed.
    FlyAnimationExtension::FlyAnimationFrom(Object(), lootType, game->playerComponent->Node().Position(), to.Node().Position(),
                                            FlyAnimationExtension::kFlightSeconds);
}

void ShopSystem::ShowButton() {
    if (screen) screen->ShowButton();
}

}  // namespace Source::Scripts::Systems
