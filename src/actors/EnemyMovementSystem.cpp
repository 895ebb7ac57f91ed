/*
 * Moves each enemy in game->movableEnemies through a small cycle: stand until the timer runs out,
 * pick a free waypoint, walk to it, release it and stand again. The state is kept on the enemy as
 * its standing time and current point, and MovingEnemy handles one stage per frame. The animation
 * value is then set from the agent, whichever stage the enemy is in.
 */
#include "actors/EnemyMovementSystem.h"

#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneNode.h"
#include "platform/Tween.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"

namespace Source::Scripts::Systems {

namespace {
using Components::EnemyComponent;
using Components::NPCPointComponent;

constexpr float kTurnSeconds = 0.5f;
// Lies above the walk blend, which is 1 at animationWalkingModifier.
constexpr float kRunBlend = 2.0f;

bool AgentOn(const EnemyComponent& e) { return e.Agent() && e.Agent()->IsActiveAndEnabled(); }
}  // namespace

void EnemyMovementSystem::OnUpdate() {
    // A copy: a hit or a defeat in this frame may change the list.
    const std::vector<EnemyComponent*> walking = game->movableEnemies;
    for (EnemyComponent* e : walking) {
        MovingEnemy(*e);
        EnemySetMovingAnimation(*e);
    }
}

void EnemyMovementSystem::MovingEnemy(EnemyComponent& e) {
    if (e.pointsOnMap.empty() || !e.Agent()) return;
    if (e.StandingTime() > 0.0f) {
        e.StandingTime(e.StandingTime() - GetEngine().GetTime().deltaTime);
        return;
    }
    if (!e.CurrentPoint()) {
        NPCPointComponent* point = GetAccessiblePoint(e);
        // The point is occupied only once the agent has been sent there, so an enemy whose agent
        // is off doesn't block it for others.
        if (point && AgentOn(e)) {
            e.Agent()->SetDestination(point->Node().Position());
            e.CurrentPoint(point);
        }
        return;
    }
    if (AgentOn(e) && e.Agent()->RemainingDistance() <= e.Agent()->StoppingDistance()) {
        platform::Random& random = GetEngine().Rng();
        // A running enemy gets no standing time and picks its next point on the following frame.
        e.StandingTime(e.NeedRunning() ? 0.0f : random.Range(waitRange.x, waitRange.y));
        if (const platform::SceneNode* face = e.CurrentPoint()->direction)
            PlayTween(platform::LookAtTween(e.Node(), face->Position(), kTurnSeconds));
        // Releasing the point ends the walk stage. The point is free again at once, so the same
        // enemy may draw it next.
        e.CurrentPoint(nullptr);
    }
}

NPCPointComponent* EnemyMovementSystem::GetAccessiblePoint(EnemyComponent& e) {
    std::vector<NPCPointComponent*> free;
    for (NPCPointComponent* p : e.pointsOnMap)
        if (!p->IsOccupied()) free.push_back(p);
    // With every point taken the enemy stays without one and MovingEnemy asks again next frame.
    if (free.empty()) return nullptr;
    return free[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(free.size())))];
}

// Walking scales with real speed: 1.2 m/s over 7.7 gives about 0.16. Running uses a fixed blend
// whatever the speed, and a disabled agent gives 0.
void EnemyMovementSystem::EnemySetMovingAnimation(EnemyComponent& e) {
    if (!e.Agent() || !e.AnimationController()) return;
    float value = 0.0f;
    if (!e.Agent()->Enabled())
        value = 0.0f;
    else if (e.NeedRunning())
        value = kRunBlend;
    else
        value = glm::length(e.Agent()->Velocity()) / animationWalkingModifier;
    e.AnimationController()->SetFloat(animKey, value);
}

}  // namespace Source::Scripts::Systems
