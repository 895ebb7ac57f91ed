// The character fights by itself: every enemy in its attack range is hit at the Speed
// upgrade's rhythm for the Weapon upgrade's damage, and every hit drops its share of the
// enemy's dollars (and things, once the main zone is open).
#pragma once

#include <string>

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"
#include "model/Enums.h"

namespace platform {
class SceneNode;
class SceneObject;
class Vibration;
}  // namespace platform

namespace Source::Scripts::Systems {

class PlayerAttackSystem : public Corvane::GameSystem {
public:
    std::string attackName = "Attack";            // the character's triggers are this + 0, 1, 2
    std::string attackSpeedName = "AttackSpeed";  // the character's float for the swing speed
    bool isRightHit = false;
    float timeToAttack = 0.0f;  // [Units: s]

    void OnInit() override;
    void OnUpdate() override;

    void StartAttack(platform::SceneNode& other);
    void StopAttack(platform::SceneNode& other);
    void AttackEnemy(Components::EnemyComponent& enemyComponent);
    void SpawnReward(Components::EnemyComponent& enemyComponent);
    void AnimationPlayerAttack();

private:
    void Released(platform::SceneObject& enemyObject);
    void ReleaseUnreachable();
    float Modifier(PlayerUpgradeType type) const;

    platform::Vibration* vibration_ = nullptr;
};

}  // namespace Source::Scripts::Systems
