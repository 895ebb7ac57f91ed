#include "actors/InteractiveEnemySystem.h"

#include <algorithm>

#include "actors/EnemySpawnExtension.h"
#include "actors/InteractiveEnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Source::Scripts::Systems {

using Components::InteractiveEnemyComponent;

void InteractiveEnemySystem::InjectFields(const Corvane::Injector& in) {
    GameSystem::InjectFields(in);
    in(enemySettingsConfig);
}

void InteractiveEnemySystem::OnInit() {
    for (InteractiveEnemyComponent* e : game->interactiveEnemies) {
        e->Init(e->Node(), e->ZoneType());
        subscriptions += e->OnEnemyHit.Subscribe(this, &InteractiveEnemySystem::StartMoving);
        Extensions::EnemySpawnExtension::SetEnemySettings(*e, *enemySettingsConfig, false);
        subscriptions += e->OnEnemyDefeat.Subscribe(this, &InteractiveEnemySystem::OnDefeat);
    }
}

void InteractiveEnemySystem::StartMoving(platform::SceneObject& other) {
    auto* e = other.GetComponent<InteractiveEnemyComponent>();
    // A one-hit defeat raises the hit after the defeat: the body lying there does not roam.
    if (!e || !e->isMovable || e->IsHit() || e->Health() <= 0.0f) return;
    game->movableEnemies.push_back(e);
    e->StartMoving();
}

void InteractiveEnemySystem::OnDefeat(platform::SceneObject& enemyObject) {
    auto* e = enemyObject.GetComponent<InteractiveEnemyComponent>();
    if (e->IsDangerous()) --game->countDangerousEnemies;
    std::erase(game->movableEnemies, e);
    StartRoutine(RestartInteractiveEnemy(*e));
}

platform::Routine InteractiveEnemySystem::RestartInteractiveEnemy(InteractiveEnemyComponent& e) {
    co_await platform::WaitSeconds{deactivateDelay};
    e.Object().SetActive(false);
    co_await platform::WaitUntil{[this, &e] {
        return glm::distance(game->playerComponent->Node().Position(), e.StartPosition()) > requiredDistance;
    }};
    e.Restart(defaultSpeed);
    if (e.IsDangerous()) ++game->countDangerousEnemies;  // its defeat uncounted it
}

}  // namespace Source::Scripts::Systems
