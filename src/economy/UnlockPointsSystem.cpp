/*
 * Ties the player's trigger to sliced payments for one kind of point, while derived classes supply
 * the record, the price and the unlock check. The payment moves the dollars and calls Spend for
 * each coin, burst coins included; the landing then updates the label, checks the unlock and
 * saves.
 */
#include "economy/UnlockPointsSystem.h"

#include "actors/PlayerComponent.h"
#include "economy/CellUnlockComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/ZoneComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

template <class TPoint>
void UnlockPointsSystem<TPoint>::ListenToPlayer() {
    Corvane::CollisionListener* touch = game->playerComponent->InteractListener();
    subscriptions += touch->TriggerEnterEvent.Subscribe(this, &UnlockPointsSystem::EnterZone);
    subscriptions += touch->TriggerExitEvent.Subscribe(this, &UnlockPointsSystem::ExitZone);
}

template <class TPoint>
void UnlockPointsSystem<TPoint>::EnterZone(platform::SceneNode& other) {
    auto* point = other.Object().GetComponent<TPoint>();
    if (!point || Closed(*point) || player->DollarsAmount() <= 0) return;
    // Set before the start, since the payment tests it before its first slice; a payment already
    // running reads the same flag.
    canSpendDollars = true;
    payments_.Start(*this, point, [this, point] { return SpendDollarsRoutine(*point); });
}

template <class TPoint>
void UnlockPointsSystem<TPoint>::ExitZone(platform::SceneNode& other) {
    if (other.Object().GetComponent<TPoint>()) canSpendDollars = false;
}

template <class TPoint>
platform::Routine UnlockPointsSystem<TPoint>::SpendDollarsRoutine(TPoint& point) {
    // The record and the flag go in by reference, so both must stay in place while the payment
    // runs, whereas the price is read once here and holds for the whole payment.
    return Extensions::SlicedPayment::Pay(
        {*player, Paid(point), canSpendDollars, [this, &point] { Spend(point); }, Ready()},
        {Price(point), spendModifier, minimumDollarsCreated, countDollarsToCreate});
}

template <class TPoint>
void UnlockPointsSystem<TPoint>::Spend(TPoint& point) {
    const glm::vec3 from = game->playerComponent->Node().Position();
    const glm::vec3 to = point.MoneyPos() ? point.MoneyPos()->Position() : point.Node().Position();
    using Extensions::FlyAnimationExtension;
    // By the time a coin lands the record may already hold later slices, so CheckUnlock can meet a
    // full record more than once. The save comes last to include what the unlock changed.
    FlyAnimationExtension::FlyAnimationFrom(
        Object(), LootType::Money, from, to, FlyAnimationExtension::kFlightSeconds, [this, &point] {
            platform::PlaySound(GetEngine(), "coin");
            point.SetCount(Paid(point), Price(point));
            CheckUnlock(point);
            Landed(point);
            Corvane::Bootstrap::SaveGame();
        });
}

// The member bodies live in this source file, so each further point type needs its own
// instantiation here to link.
template class UnlockPointsSystem<Components::CellUnlockComponent>;
template class UnlockPointsSystem<Components::ZoneComponent>;

}  // namespace Source::Scripts::Systems
