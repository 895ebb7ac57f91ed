#include "tutorial/ArrowToShopTutorialStep.h"

#include "actors/ArrowComponent.h"
#include "economy/ShopComponent.h"
#include "model/GameData.h"
#include "tutorial/StepSupport.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void ArrowToShopTutorialStep::OnBegin() {
    target = nullptr;
    for (Components::ShopComponent* s : Game().shopComponents)
        if (s->lootType == type && s->zone == ZoneType::MainZone) {
            target = &s->Object();
            break;
        }
    if (Game().arrowComponent) Game().arrowComponent->Object().SetActive(true);
    GameData::Event(type == LootType::Things ? "tutorial_step5_SellLoot" : "tutorial_step9_SellKnives");
}

void ArrowToShopTutorialStep::OnUpdate() {
    if (!target) return;  // the level checks at load that the shop exists
    if (Game().arrowComponent) Game().arrowComponent->UpdateDirection(target->Node());
    if (DistanceToPlayer(*target) < 3.5f) Complete();
}

void ArrowToShopTutorialStep::OnComplete() {
    if (Game().arrowComponent) Game().arrowComponent->Object().SetActive(false);
}

}  // namespace Source::Scripts::Tutorial
