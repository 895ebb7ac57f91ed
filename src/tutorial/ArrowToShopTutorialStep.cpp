#include "tutorial/ArrowToShopTutorialStep.h"

#include "actors/ArrowComponent.h"
#include "actors/BusinessUnlockComponent.h"
#include "economy/ShopComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/SceneObject.h"
#include "tutorial/StepSupport.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

namespace {

// The first open shop of `type`, the main zone's first: knife shops are closed (inactive)
// until the business is joined.
platform::SceneObject* OpenShop(LootType type) {
    platform::SceneObject* elsewhere = nullptr;
    for (Components::ShopComponent* s : Game().shopComponents) {
        if (s->lootType != type || !Shown(&s->Object())) continue;
        if (s->zone == ZoneType::MainZone) return &s->Object();
        if (!elsewhere) elsewhere = &s->Object();
    }
    return elsewhere;
}

// No knife shop buys before the business is joined: the way to one is its entrance and offer.
platform::SceneObject* EntranceWhileLocked() {
    Components::BusinessUnlockComponent* entrance = Game().businessUnlockComponent;
    if (!entrance || Player().zoneData.GetZone(ZoneType::Business).isUnlocked) return nullptr;
    return &entrance->Object();
}

}  // namespace

platform::SceneObject* ArrowToShopTutorialStep::Aim() {
    platform::SceneObject* shop = OpenShop(type);  // the knife shops open when the business is joined
    target = shop ? shop : EntranceWhileLocked();
    if (Components::ArrowComponent* arrow = Game().arrowComponent) {
        arrow->Object().SetActive(target != nullptr);  // never an arrow into nothing
        if (target) arrow->UpdateDirection(target->Node());
    }
    return shop;
}

void ArrowToShopTutorialStep::OnBegin() {
    Aim();
    GameData::Event(type == LootType::Things ? "tutorial_step5_SellLoot" : "tutorial_step9_SellKnives");
}

void ArrowToShopTutorialStep::OnUpdate() {
    const platform::SceneObject* shop = Aim();
    if (shop && DistanceToPlayer(*shop) < 3.5f) Complete();
}

void ArrowToShopTutorialStep::OnComplete() {
    if (Game().arrowComponent) Game().arrowComponent->Object().SetActive(false);
}

}  // namespace Source::Scripts::Tutorial
