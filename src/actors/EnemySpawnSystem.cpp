#include "actors/EnemySpawnSystem.h"

#include <algorithm>

#include "actors/EnemyComponent.h"
#include "actors/EnemySpawnExtension.h"
#include "actors/PlayerComponent.h"
#include "actors/SpawnPointComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace Source::Scripts::Systems {

using Components::EnemyComponent;

void EnemySpawnSystem::InjectFields(const Corvane::Injector& in) {
    GameSystem::InjectFields(in);
    in(enemySettingsConfig);
}

void EnemySpawnSystem::OnInit() {
    enemyParent = GetScene().FindWithTag(enemyParentTag);
    SpawnEnemiesInPoints();
}

void EnemySpawnSystem::SpawnEnemiesInPoints() {
    for (Components::SpawnPointComponent* point : game->spawnPointComponents) SpawnEnemy(*point);
}

void EnemySpawnSystem::SpawnEnemy(Components::SpawnPointComponent& spawnPoint) {
    platform::SceneObject& copy = GetScene().Clone(enemyComponent->Object(), enemyParent,
                                                   spawnPoint.Node().Position(), spawnPoint.Node().Rotation());
    copy.Name(enemyComponent->Object().Name() + "." + spawnPoint.Object().Name());  // stable for tools
    copy.SetActive(true);
    auto* enemy = copy.GetComponent<EnemyComponent>();
    enemy->Init(spawnPoint.Node(), spawnPoint.ZoneType());
    Extensions::EnemySpawnExtension::SetEnemySettings(*enemy, *enemySettingsConfig, spawnPoint.CanDangerous());
    game->movableEnemies.push_back(enemy);
    subscriptions += enemy->OnEnemyDefeat.Subscribe(this, &EnemySpawnSystem::OnDefeat);
}

void EnemySpawnSystem::OnDefeat(platform::SceneObject& enemyObject) {
    auto* enemy = enemyObject.GetComponent<EnemyComponent>();
    if (enemy->IsDangerous()) --game->countDangerousEnemies;
    std::erase(game->movableEnemies, enemy);
    StartRoutine(RestartEnemy(*enemy));
}

platform::Routine EnemySpawnSystem::RestartEnemy(EnemyComponent& enemy) {
    co_await platform::WaitSeconds{deactivateDelay};
    enemy.Object().SetActive(false);
    co_await platform::WaitUntil{[this, &enemy] {
        const glm::vec3 standing = game->playerComponent->Node().Position();
        return glm::distance(standing, enemy.StartPosition()) > requiredDistance;
    }};
    enemy.Restart(defaultSpeed);
    // It keeps its roll: back on its feet, a dangerous one counts again, as its defeat uncounted it.
    if (enemy.IsDangerous()) ++game->countDangerousEnemies;
    game->movableEnemies.push_back(&enemy);
}

}  // namespace Source::Scripts::Systems
