// Puts one enemy at every spawn point when the game starts, with a level rolled against the
// player's rank, and brings a defeated one back once the player has walked away from it.
#pragma once

#include <string>

#include "actors/EnemyRestartSystem.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

class EnemySpawnSystem : public EnemyRestartSystem {
public:
    Components::EnemyComponent* enemyComponent = nullptr;  // the template
    std::string enemyParentTag = "Enemies";
    platform::SceneObject* enemyParent = nullptr;

    void OnInit() override;
    void SpawnEnemiesInPoints();
    void SpawnEnemy(Components::SpawnPointComponent& spawnPoint);

protected:
    // Back among the roaming enemies.
    void Restarted(Components::EnemyComponent& enemy) override;
};

}  // namespace Source::Scripts::Systems
