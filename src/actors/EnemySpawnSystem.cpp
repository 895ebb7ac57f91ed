/*
 * Clones the template enemy once per spawn point at start-up, then sets up and registers each
 * copy. Spawning runs in list order, and dangerous enemies rolled at earlier points count towards
 * the cap for later ones.
 */
#include "actors/EnemySpawnSystem.h"

#include "actors/EnemyComponent.h"
#include "actors/EnemySpawnExtension.h"
#include "actors/SpawnPointComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace Source::Scripts::Systems {

using Components::EnemyComponent;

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
    // Init comes first: it stores the zone that SetEnemySettings uses to choose waypoints, and
    // finds the parts that later calls act on.
    enemy->Init(spawnPoint.Node(), spawnPoint.ZoneType());
    Extensions::EnemySpawnExtension::SetEnemySettings(*enemy, *enemySettingsConfig, spawnPoint.CanDangerous());
    game->movableEnemies.push_back(enemy);
    RestartAfterDefeat(*enemy);
}

// OnDefeat took the enemy off this list, so adding it here leaves a single entry.
void EnemySpawnSystem::Restarted(EnemyComponent& enemy) { game->movableEnemies.push_back(&enemy); }

}  // namespace Source::Scripts::Systems
