#pragma once

#include <string>

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

// Stronger enemies in the player's reach hit the player at their own rate.
class EnemyAttackSystem : public Corvane::GameSystem {
public:
    std::string attackName = "Attack";

    void OnUpdate() override;
    void AttackPlayer(Components::EnemyComponent& enemy);
};

}  // namespace Source::Scripts::Systems
