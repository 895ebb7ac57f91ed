#include "economy/UnlockZonesSystem.h"

#include "actors/PlayerComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/SlicedPayment.h"
#include "economy/ZoneComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
using Components::ZoneComponent;
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::ZoneOpenEventData;

constexpr float kSliceSeconds = 0.005f;
constexpr float kCoinFlight = 0.5f;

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
    platform::RoutineHandle& running = payments_[zone];
    if (GetEngine().Routines().IsRunning(running)) return;
    running = StartRoutine(SpendDollarsRoutine(*zone));
}

void UnlockZonesSystem::ExitZone(platform::SceneNode& other) {
    if (other.Object().GetComponent<ZoneComponent>()) canSpendDollars = false;
}

platform::Routine UnlockZonesSystem::SpendDollarsRoutine(ZoneComponent& zone) {
    Zone& record = player->zoneData.GetZone(zone.ZoneType());
    const int price = zonesConfig->GetPrice(zone.ZoneType());
    Extensions::SlicedPayment payment(price, spendModifier, minimumDollarsCreated);
    while (player->DollarsAmount() > 0 && canSpendDollars && record.currentDollars < price) {
        const auto slice = payment.Next(record.currentDollars, player->DollarsAmount());
        for (int i = 0; i < slice.bursts * countDollarsToCreate; ++i) {
            Spend(zone);
            co_await platform::WaitSeconds{kSliceSeconds};
        }
        const int amount = payment.Due(record.currentDollars, player->DollarsAmount());
        if (amount <= 0) break;
        record.currentDollars += amount;
        player->DollarsAmount(player->DollarsAmount() - amount);
        canSpendDollars = player->DollarsAmount() > 0 || record.currentDollars >= price;
        Spend(zone);
        co_await platform::WaitSeconds{kSliceSeconds};
    }
}

void UnlockZonesSystem::Spend(ZoneComponent& zone) {
    const glm::vec3 from = game->playerComponent->Node().Position();
    const glm::vec3 to = zone.MoneyPos() ? zone.MoneyPos()->Position() : zone.Node().Position();
    Extensions::FlyAnimationExtension::FlyAnimationFrom(LootType::Money, from, to, kCoinFlight, [this, &zone] {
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
