/*
 * Gathers the couriers and the safe once at the start, then on each update hands free couriers to
 * production lines and feeds their walking speed to their animation. The busy state of couriers
 * and lines is read afresh for every courier, so each assignment rests on the state the earlier
 * ones left.
 */
#include "production/CustomerSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "economy/SafeComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "production/CustomerComponent.h"
#include "production/ProductionComponent.h"

namespace Source::Scripts::Systems {

using Components::CustomerComponent;
using Components::ProductionComponent;

void CustomerSystem::OnInit() {
    game->couriers = GetScene().FindComponents<CustomerComponent>();
    safe = GetScene().FindFirst<Components::SafeComponent>();
    InitCouriers();
}

void CustomerSystem::InitCouriers() {
    for (CustomerComponent* courier : game->couriers) {
        courier->Init();
        courier->SetSafe(safe);
    }
}

void CustomerSystem::OnUpdate() {
    const int employees = player->productionUpgradesData.GetLevel(ProductionUpgradeType::Employee);
    // Couriers wait in the business zone: before it is joined its entrance is shut and a
    // courier sent out would stand at the barrier holding its line.
    const bool open = player->zoneData.GetZone(ZoneType::Business).isUnlocked;
    for (CustomerComponent* courier : game->couriers) {
        // Recounted for every courier, so one sent earlier in this frame counts.
        busyCouriersCount = static_cast<int>(std::count_if(game->couriers.begin(), game->couriers.end(),
                                                           [](const CustomerComponent* c) { return c->IsBusy(); }));
        platform::NavigationAgent* agent = courier->Agent();
        // A courier without an agent is passed over for both a job and the animation, but it still
        // counts above if it is busy.
        if (!agent) continue;
        // At level 2, counts of 0, 1 and 2 pass, so a third courier may leave; a count of 3 stops
        // the next.
        if (open && busyCouriersCount <= employees && !courier->IsBusy()) {
            ProductionComponent* line = GetProduction();
            if (line && agent->IsOnNavMesh() && agent->IsActiveAndEnabled() && !line->BusyAnotherCourier())
                courier->SetDestination(*line);
        }
        // With the default divisor of 3.5, a courier walking at 3.5 m/s gets 1.0 and one at 1.75
        // m/s gets 0.5.
        if (platform::AnimationController* animation = courier->AnimationController())
            animation->SetFloat("Speed", glm::length(agent->Velocity()) / animationSpeedModifier);
    }
}

ProductionComponent* CustomerSystem::GetProduction() const {
    ProductionComponent* best = nullptr;
    // The strict comparison keeps the earlier line on a tie: free lines holding 4, 7 and 7 knives
    // give the second.
    for (ProductionComponent* line : game->productionComponents)
        if (!line->BusyAnotherCourier() && line->MadeKnifes() > 0 && (!best || line->MadeKnifes() > best->MadeKnifes()))
            best = line;
    return best;
}

}  // namespace Source::Scripts::Systems
