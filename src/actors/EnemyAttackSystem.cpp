/*
 * Runs the attack timer of each enemy listed in game->attackEnemies and lands a hit when the timer
 * has run out and the enemy outranks the player. A hit fires the attack animation, takes health,
 * plays a sound and nudges the camera. The timer lives on the enemy and is counted down here while
 * the enemy is listed.
 */
#include "actors/EnemyAttackSystem.h"

#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/AudioService.h"
#include "platform/FeelTweens.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/render/FollowCameraRig.h"

namespace Source::Scripts::Systems {

using Components::EnemyComponent;

namespace {
constexpr float kNudgeMetres = 0.25f;
constexpr float kNudgeSeconds = 0.2f;  // [Units: s]
}  // namespace

void EnemyAttackSystem::OnUpdate() {
    const std::vector<EnemyComponent*> inReach = game->attackEnemies;
    const float dt = GetEngine().GetTime().deltaTime;
    for (EnemyComponent* e : inReach) {
        float t = e->TimeToAttack();
        // The test is strict: a timer at exactly 0 waits one more frame. After a hit the timer
        // restarts from the full rate, so a rate of 1 s and a 0.02 s frame leave 0.98.
        if (t < 0.0f && e->Outranks(player->playerRankData.currentRank)) {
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
    platform::PlaySound(GetEngine(), "hurt");
    // The view flinches away from the blow.
    if (auto* rig = GetScene().FindFirst<platform::FollowCameraRig>()) {
        glm::vec3 away = pc.Node().Position() - enemy.Node().Position();
        away.y = 0.0f;
        const float length = glm::length(away);
        // Enemy and player on the same spot give no direction, so the push falls back to +Z
        // instead of dividing by zero.
        const glm::vec3 push = length > 1e-4f ? away / length * kNudgeMetres : glm::vec3(0.0f, 0.0f, kNudgeMetres);
        // Ends a nudge still running and clears its offset, so quick hits don't add up.
        GetEngine().Tweens().KillTarget(rig);
        rig->Nudge(glm::vec3(0.0f));
        PlayTween(platform::Nudge(*rig, push, kNudgeSeconds));
    }
}

}  // namespace Source::Scripts::Systems
