/*
 * Keeps the production upgrade shop unconnected until the Business zone is unlocked, then hooks it
 * to the player's trigger and the window's buttons. The zone is checked on init, for a record
 * already unlocked, and again at each Business unlock event.
 */
#include "production/ProductionUpgradesSystem.h"

#include "model/InteractionEventBus.h"
#include "platform/Scene.h"
#include "production/ProductionUpgradePointComponent.h"

namespace Source::Scripts::Systems {

namespace {
using namespace Event_System;
}  // namespace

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
    // A later unlock event still refreshes the point's look, but must not connect again: doubled
    // handlers could buy two levels on one click.
    if (!unlocked || connected_) return;
    connected_ = true;
    Connect();
}

void ProductionUpgradesSystem::Bought(ProductionUpgradeType type) {
    const ProductionUpgradeEventData data(type);
    InteractionEventBus::Publish(InteractionEventType::ProductionUpgrade, &data);
    screen->HideWindow(true, nullptr);
}

}  // namespace Source::Scripts::Systems
