/*
 * Ties the payment scheme of its base class to the zones. The player's record holds what was paid
 * and whether a zone is open, and the scene's zones are brought in line with it at start, before
 * the system begins listening to the player. Paid, Price, Closed and Landed answer for one zone
 * each, while CheckUnlock turns a full payment into an open zone.
 */
#include "economy/UnlockZonesSystem.h"

#include "economy/ZoneComponent.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
using Components::ZoneComponent;
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::ZoneOpenEventData;

const char* UnlockEvent(ZoneType type) {
    switch (type) {
        case ZoneType::Yard: return "unlock_sportzone";
        case ZoneType::Business: return "unlock_businesszone";
        case ZoneType::MainZone: return "unlock_upgradezone";
    }
    return "unlock_upgradezone";
}
}  // namespace

void UnlockZonesSystem::InjectFields(const Corvane::Injector& in) {
    GameSystem::InjectFields(in);
    in(zonesConfig);
}

void UnlockZonesSystem::OnInit() {
    for (ZoneComponent* zone : game->zones) {
        zone->SetCount(Paid(*zone), Price(*zone));
        CheckUnlock(*zone);
    }
    ListenToPlayer();
}

// Hands out a reference into the player's record, so a write through it changes the stored amount
// itself.
int& UnlockZonesSystem::Paid(const ZoneComponent& zone) { return player->zoneData.GetZone(zone.ZoneType()).currentDollars; }

int UnlockZonesSystem::Price(const ZoneComponent& zone) const { return zonesConfig->GetPrice(zone.ZoneType()); }

bool UnlockZonesSystem::Closed(const ZoneComponent& zone) const { return zone.IsUnlocked(); }

void UnlockZonesSystem::Landed(ZoneComponent& zone) {
    if (zone.ZoneType() == ZoneType::MainZone) game->tutorialActions.MainZoneUnlocked();
}

void UnlockZonesSystem::CheckUnlock(ZoneComponent& zone) {
    Zone& record = player->zoneData.GetZone(zone.ZoneType());
    // With a price of 1000, a record of 999 stops here and 1000 goes on.
    if (record.currentDollars < Price(zone)) return;
    // The record's flag makes the event, the analytics and the sound happen once per zone, so the
    // call from OnInit stays silent for a zone opened in an earlier session.
    if (!record.isUnlocked) {
        record.isUnlocked = true;
        const ZoneOpenEventData opened(zone.ZoneType());
        InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &opened);
        GameData::Event(UnlockEvent(zone.ZoneType()));
        platform::PlaySound(GetEngine(), "unlock");
    }
    // Outside the condition, because a freshly loaded zone starts locked even when the record says
    // it is open.
    zone.Unlock();
}

}  // namespace Source::Scripts::Systems
