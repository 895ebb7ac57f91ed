#include "production/ProductionUpgradesSystem.h"

#include <string>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "production/ProductionUpgradeButtonComponent.h"
#include "production/ProductionUpgradePointComponent.h"

namespace Source::Scripts::Systems {

namespace {
using namespace Event_System;

bool IsUpgradePoint(platform::SceneNode& other) {
    return other.Object().GetComponent<Components::ProductionUpgradePointComponent>() != nullptr;
}
}  // namespace

void ProductionUpgradesSystem::InjectFields(const Corvane::Injector& in) {
    GameSystemWithScreen::InjectFields(in);
    in(upgradesConfig);
}

void ProductionUpgradesSystem::OnInit() {
    ActivateProductionUpgrades();
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::ZoneUnlock, this, &ProductionUpgradesSystem::OnZoneUnlock);
}

void ProductionUpgradesSystem::OnZoneUnlock(const IEventData* data) {
    const auto* zone = dynamic_cast<const ZoneOpenEventData*>(data);
    if (zone && zone->ZoneType() == ZoneType::Business) ActivateProductionUpgrades();
}

void ProductionUpgradesSystem::ActivateProductionUpgrades() {
    const bool unlocked = player->zoneData.GetZone(ZoneType::Business).isUnlocked;
    if (auto* point = GetScene().FindFirst<Components::ProductionUpgradePointComponent>()) point->SetPointColor(unlocked);
    if (!unlocked || connected_) return;
    connected_ = true;
    Corvane::CollisionListener* listener = game->playerComponent->InteractListener();
    subscriptions += listener->TriggerEnterEvent.Subscribe(this, &ProductionUpgradesSystem::OpenUpgradesWindow);
    subscriptions += listener->TriggerExitEvent.Subscribe(this, &ProductionUpgradesSystem::CloseUpgradesWindow);
    subscriptions += screen->OnClickUpgradeAction.Subscribe(this, &ProductionUpgradesSystem::Upgrade);
}

void ProductionUpgradesSystem::OpenUpgradesWindow(platform::SceneNode& other) {
    if (!IsUpgradePoint(other)) return;
    screen->Show();
    UpdateWindow();
}

void ProductionUpgradesSystem::CloseUpgradesWindow(platform::SceneNode& other) {
    if (IsUpgradePoint(other)) screen->HideWindow(true, nullptr);
}

void ProductionUpgradesSystem::UpdateWindow() {
    for (Components::ProductionUpgradeButtonComponent* row : screen->UpgradeComponents()) {
        const int level = player->productionUpgradesData.GetLevel(row->Type());
        row->PriceText()->Text(std::to_string(upgradesConfig->GetPrice(row->Type(), level)));
        row->Button()->Pressable(CheckOpportunityToBuy(row->Type(), false));
        row->MaxObject()->SetActive(level >= upgradesConfig->GetMaxLevel(row->Type()) - 1);
    }
}

void ProductionUpgradesSystem::Upgrade(ProductionUpgradeType type) { CheckOpportunityToBuy(type, true); }

bool ProductionUpgradesSystem::CheckOpportunityToBuy(ProductionUpgradeType type, bool needBuy) {
    const int level = player->productionUpgradesData.GetLevel(type);
    const int price = upgradesConfig->GetPrice(type, level);
    const bool buyable = player->DollarsAmount() >= price && level < upgradesConfig->GetMaxLevel(type) - 1;
    if (!buyable || !needBuy) return buyable;
    Buy(type, price);
    const ProductionUpgradeEventData data(type);
    InteractionEventBus::Publish(InteractionEventType::ProductionUpgrade, &data);
    screen->HideWindow(true, nullptr);
    return true;
}

void ProductionUpgradesSystem::Buy(ProductionUpgradeType type, int price) {
    player->DollarsAmount(player->DollarsAmount() - price);
    player->productionUpgradesData.AddLevel(type);
    Corvane::Bootstrap::SaveGame();
    UpdateWindow();
}

}  // namespace Source::Scripts::Systems
