/*
 * Shows or hides the knife shops by the state of the business zone, once at start and again each
 * time that zone's unlock event arrives. Other shops are left as they are.
 */
#include "economy/OpenShopsSystem.h"

#include "economy/ShopComponent.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/SceneObject.h"

namespace Source::Scripts::Systems {

using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::ZoneOpenEventData;

void OpenShopsSystem::OnInit() {
    OpenShops();
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::ZoneUnlock, [this](const Event_System::IEventData* e) {
        const auto* zone = dynamic_cast<const ZoneOpenEventData*>(e);
        if (zone && zone->ZoneType() == ZoneType::Business) OpenShops();
    });
}

void OpenShopsSystem::OpenShops() {
    game->tutorialActions.BusinessZoneUnlocked();
    // Read from the player's data, not from the event, so the start-up call and the event share
    // one path.
    const bool open = player->zoneData.GetZone(ZoneType::Business).isUnlocked;
    for (Components::ShopComponent* shop : game->shopComponents)
        if (shop->lootType == LootType::Knife) shop->Object().SetActive(open);
}

}  // namespace Source::Scripts::Systems
