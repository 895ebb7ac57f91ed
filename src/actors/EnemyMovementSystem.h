// Walking enemies wander between the free waypoints of their zone, standing a while at each
// and turning to its facing; running ones skip the stops.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

class EnemyMovementSystem : public Corvane::GameSystem {
public:
    float animationWalkingModifier = 7.7f;  // agent speed at which the walk blend is 1 [Units: m/s]
    glm::vec2 waitRange{1.0f, 3.0f};        // standing time at a point, min and max [Units: s]
    std::string animKey = "Speed";

    void OnUpdate() override;
    void MovingEnemy(Components::EnemyComponent& enemyComponent);
    void EnemySetMovingAnimation(Components::EnemyComponent& enemyComponent);
    Components::NPCPointComponent* GetAccessiblePoint(Components::EnemyComponent& enemyComponent);
};


}  // namespace Source::Scripts::Systems
