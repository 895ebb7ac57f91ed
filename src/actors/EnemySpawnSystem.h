// Puts one enemy at every spawn point when the game starts, with a level rolled against the
// player's rank, and brings a defeated one back once the player has walked away from it.
#pragma once

#include <string>

#include "actors/EnemySettings.h"
#include "framework/GameSystem.h"
#include "platform/Routine.h"

namespace Source::Scripts::Components {
class EnemyComponent;
class SpawnPointComponent;
}  // namespace Source::Scripts::Components

namespace Source::Scripts::Systems {

class EnemySpawnSystem : public Corvane::GameSystem {
public:
    Components::EnemyComponent* enemyComponent = nullptr;  // the template
    float requiredDistance = 10.0f;  // player's distance from the start place [Units: m]
    float deactivateDelay = 3.0f;    // a defeated enemy lies this long [Units: s]
    float defaultSpeed = 1.2f;       // walking speed after a restart [Units: m/s]
    std::string enemyParentTag = "Enemies";
    Configs::EnemySettingsConfig* enemySettingsConfig = nullptr;
    platform::SceneObject* enemyParent = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;
    void SpawnEnemiesInPoints();
    void SpawnEnemy(Components::SpawnPointComponent& spawnPoint);
    platform::Routine RestartEnemy(Components::EnemyComponent& enemy);

private:
    void OnDefeat(platform::SceneObject& enemyObject);
};

}  // namespace Source::Scripts::Systems
