#include "economy/UnlockZonesSystem.h"

#include "actors/PlayerComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/ZoneComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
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
        zone->SetCount(player->zoneData.GetZone(zone->ZoneType()).currentDollars,
                       zonesConfig->GetPrice(zone->ZoneType()));
        CheckUnlock(*zone);
    }
    Corvane::CollisionListener* touch = game->playerComponent->InteractListener();
    subscriptions += touch->TriggerEnterEvent.Subscribe(this, &UnlockZonesSystem::EnterZone);
    subscriptions += touch->TriggerExitEvent.Subscribe(this, &UnlockZonesSystem::ExitZone);
}

void UnlockZonesSystem::EnterZone(platform::SceneNode& other) {
    auto* zone = other.Object().GetComponent<ZoneComponent>();
    if (!zone || zone->IsUnlocked() || player->DollarsAmount() <= 0) return;
    canSpendDollars = true;
    payments_.Start(*this, zone, [this, zone] { return SpendDollarsRoutine(*zone); });
}

void UnlockZonesSystem::ExitZone(platform::SceneNode& other) {
    if (other.Object().GetComponent<ZoneComponent>()) canSpendDollars = false;
}

platform::Routine UnlockZonesSystem::SpendDollarsRoutine(ZoneComponent& zone) {
    int& paid = player->zoneData.GetZone(zone.ZoneType()).currentDollars;
    return Extensions::SlicedPayment::Pay(
        {*player, paid, canSpendDollars, [this, &zone] { Spend(zone); }, {}},
        {zonesConfig->GetPrice(zone.ZoneType()), spendModifier, minimumDollarsCreated, countDollarsToCreate});
}

void UnlockZonesSystem::Spend(ZoneComponent& zone) {
    const glm::vec3 from = game->playerComponent->Node().Position();
    const glm::vec3 to = zone.MoneyPos() ? zone.MoneyPos()->Position() : zone.Node().Position();
    using Extensions::FlyAnimationExtension;
    FlyAnimationExtension::FlyAnimationFrom(
        Object(), LootType::Money, from, to, FlyAnimationExtension::kFlightSeconds, [this, &zone] {
            platform::PlaySound(GetEngine(), "coin");
            zone.SetCount(player->zoneData.GetZone(zone.ZoneType()).currentDollars,
                          zonesConfig->GetPrice(zone.ZoneType()));
            CheckUnlock(zone);
            if (zone.ZoneType() == ZoneType::MainZone) game->tutorialActions.MainZoneUnlocked();
            Corvane::Bootstrap::SaveGame();
        });
}

void UnlockZonesSystem::CheckUnlock(ZoneComponent& zone) {
    Zone& record = player->zoneData.GetZone(zone.ZoneType());
    if (record.currentDollars < zonesConfig->GetPrice(zone.ZoneType())) return;
    if (!record.isUnlocked) {
        record.isUnlocked = true;
        const ZoneOpenEventData opened(zone.ZoneType());
        InteractionEventBus::Publish(InteractionEventType::ZoneUnlock, &opened);
        GameData::Event(UnlockEvent(zone.ZoneType()));
        platform::PlaySound(GetEngine(), "unlock");
    }
    zone.Unlock();
}

}  // namespace Source::Scripts::Systems
