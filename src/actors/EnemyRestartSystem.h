// What both enemy systems do with a defeated enemy: it lies a while, hides, and stands again
// at its start once the player has walked away from it, counted dangerous again if it was.
#pragma once

#include "actors/EnemySettings.h"
#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"
#include "platform/Routine.h"

namespace Source::Scripts::Systems {

class EnemyRestartSystem : public Corvane::GameSystem {
public:
    float requiredDistance = 10.0f;  // player's distance from the start place [Units: m]
    float deactivateDelay = 3.0f;    // a defeated enemy lies this long [Units: s]
    float defaultSpeed = 1.2f;       // walking speed after a restart [Units: m/s]
    Configs::EnemySettingsConfig* enemySettingsConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;

protected:
    // From now on the enemy's defeats bring it back.
    void RestartAfterDefeat(Components::EnemyComponent& enemy);
    // It stands again: what the system does with it then.
    virtual void Restarted(Components::EnemyComponent& enemy);

private:
    void OnDefeat(Components::EnemyComponent& enemy);
    platform::Routine RestartEnemy(Components::EnemyComponent& enemy);
};

}  // namespace Source::Scripts::Systems
