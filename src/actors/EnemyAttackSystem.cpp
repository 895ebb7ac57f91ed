#include "actors/EnemyAttackSystem.h"

#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"

namespace Source::Scripts::Systems {

using Components::EnemyComponent;

void EnemyAttackSystem::OnUpdate() {
    const std::vector<EnemyComponent*> inReach = game->attackEnemies;
    const float dt = GetEngine().GetTime().deltaTime;
    for (EnemyComponent* e : inReach) {
        float t = e->TimeToAttack();
        if (t < 0.0f && player->playerRankData.currentRank < e->Level()) {
            AttackPlayer(*e);
            t = e->AttackRate();
        }
        e->TimeToAttack(t - dt);
    }
}

void EnemyAttackSystem::AttackPlayer(EnemyComponent& enemy) {
    if (enemy.AnimationController()) enemy.AnimationController()->SetTrigger(attackName);
    Components::PlayerComponent& pc = *game->playerComponent;
    pc.Health(pc.Health() - enemy.CurrentDamage());
}

}  // namespace Source::Scripts::Systems
