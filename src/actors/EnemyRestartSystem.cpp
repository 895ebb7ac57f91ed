/*
 * Takes a defeated enemy out of play and brings the same object back later. The defeat event leads
 * to OnDefeat, which updates the shared lists and starts the RestartEnemy routine; derived systems
 * add their own step through Restarted.
 */
#include "actors/EnemyRestartSystem.h"

#include <algorithm>

#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Source::Scripts::Systems {

using Components::EnemyComponent;

void EnemyRestartSystem::InjectFields(const Corvane::Injector& in) {
    GameSystem::InjectFields(in);
    in(enemySettingsConfig);
}

// Call once per enemy: a second subscription would lower the dangerous count twice for one defeat.
// The enemy is captured by reference and must outlive the subscription.
void EnemyRestartSystem::RestartAfterDefeat(EnemyComponent& enemy) {
    subscriptions += enemy.OnEnemyDefeat.Subscribe([this, &enemy](platform::SceneObject&) { OnDefeat(enemy); });
}

void EnemyRestartSystem::Restarted(EnemyComponent&) {}

void EnemyRestartSystem::OnDefeat(EnemyComponent& enemy) {
    if (enemy.IsDangerous()) --game->countDangerousEnemies;
    std::erase(game->movableEnemies, &enemy);
    StartRoutine(RestartEnemy(enemy));
}

platform::Routine EnemyRestartSystem::RestartEnemy(EnemyComponent& enemy) {
    co_await platform::WaitSeconds{deactivateDelay};
    enemy.Object().SetActive(false);
    // Strictly farther than requiredDistance, measured from the enemy's start place and not from
    // where it fell.
    co_await platform::WaitUntil{[this, &enemy] {
        const glm::vec3 standing = game->playerComponent->Node().Position();
        return glm::distance(standing, enemy.StartPosition()) > requiredDistance;
    }};
    enemy.Restart(defaultSpeed);
    // It keeps its roll: back on its feet, a dangerous one counts again, as its defeat uncounted it.
    if (enemy.IsDangerous()) ++game->countDangerousEnemies;
    Restarted(enemy);
}

}  // namespace Source::Scripts::Systems
