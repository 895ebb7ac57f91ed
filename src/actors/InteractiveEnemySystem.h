// Prepares the hand-placed enemies, sets them running at their first hit and brings them
// back to stand at their places after a defeat.
#pragma once

#include "actors/EnemySettings.h"
#include "framework/GameSystem.h"
#include "platform/Routine.h"

namespace Source::Scripts::Components {
class InteractiveEnemyComponent;
}

namespace Source::Scripts::Systems {

class InteractiveEnemySystem : public Corvane::GameSystem {
public:
    float requiredDistance = 10.0f;  // [Units: m]
    float deactivateDelay = 3.0f;    // [Units: s]
    float defaultSpeed = 1.2f;       // [Units: m/s]
    Configs::EnemySettingsConfig* enemySettingsConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;
    void StartMoving(platform::SceneObject& other);
    platform::Routine RestartInteractiveEnemy(Components::InteractiveEnemyComponent& interactiveEnemy);

private:
    void OnDefeat(platform::SceneObject& enemyObject);
};

}  // namespace Source::Scripts::Systems
