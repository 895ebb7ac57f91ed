/*
 * Each hand-placed enemy is initialised, tied to StartMoving through its hit event, given its
 * settings and put in its standing state by RestartAfterDefeat.
 */
#include "actors/InteractiveEnemySystem.h"

#include "actors/EnemySpawnExtension.h"
#include "actors/InteractiveEnemyComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Source::Scripts::Systems {

using Components::InteractiveEnemyComponent;

void InteractiveEnemySystem::OnInit() {
    for (InteractiveEnemyComponent* e : game->interactiveEnemies) {
        e->Init(e->Node(), e->ZoneType());
        subscriptions += e->OnEnemyHit.Subscribe(this, &InteractiveEnemySystem::StartMoving);
        Extensions::EnemySpawnExtension::SetEnemySettings(*e, *enemySettingsConfig, false);
        RestartAfterDefeat(*e);
    }
}

void InteractiveEnemySystem::StartMoving(platform::SceneObject& other) {
    auto* e = other.GetComponent<InteractiveEnemyComponent>();
    // A one-hit defeat raises the hit after the defeat: the body lying there does not roam.
    if (!e || !e->isMovable || e->IsHit() || e->Health() <= 0.0f) return;
    // Past the guard the enemy is movable, not yet marked as hit and still has health; the mark is
    // what keeps later hits from listing it twice.
    game->movableEnemies.push_back(e);
    e->StartMoving();
}

}  // namespace Source::Scripts::Systems
