// A roaming prisoner: its rolled level and settings, its look and ragdoll, the bar, label and
// danger icon over it, and the defeat that lays it down until it comes back.
#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "model/Enums.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class AnimationController;
class Collider;
class MeshRenderer;
class NavigationAgent;
class Outline;
class PhysicsBody;
class SceneObject;
class UIImage;
class UIText;
struct Material;
}  // namespace platform

namespace Source::Scripts::Components {

class NPCPointComponent;

class EnemyComponent : public platform::Component {
public:
    EnemyComponent() = default;
    EnemyComponent(const EnemyComponent& other) = default;
    ~EnemyComponent() override = default;

    std::vector<platform::SceneObject*> Models;  // alternative looks, one chosen at start
    std::vector<platform::PhysicsBody*> rbs;
    std::vector<platform::MeshRenderer*> meshes;
    platform::UIImage* healthFill = nullptr;
    platform::UIText* levelText = nullptr;
    platform::UIImage* dangerousIcon = nullptr;
    std::shared_ptr<platform::Material> defaultMaterial;
    std::shared_ptr<platform::Material> defeatMaterial;
    std::vector<NPCPointComponent*> pointsOnMap;
    platform::UIImage* healthBar = nullptr;

    platform::Event<platform::SceneObject&> OnEnemyDefeat;
    platform::Event<platform::SceneObject&> OnEnemyHit;

    int Level() const { return level_; }
    // Whether it hits a player of that rank in its reach: only one stronger than the rank does.
    bool Outranks(int playerRank) const { return playerRank < level_; }
    // Standing (shown, not defeated) and stronger than the rank: it would hit back now.
    bool HitsBack(int playerRank) const;
    float CurrentDamage() const { return currentDamage_; }
    int DollarsReward() const { return dollarsReward_; }
    float FullHealth() const { return fullHealth_; }
    Scripts::ZoneType SpawnZoneType() const { return spawnZoneType_; }
    glm::vec3 StartPosition() const { return startPosition; }

    platform::AnimationController* AnimationController() const { return animation_; }
    void AnimationController(platform::AnimationController* a) { animation_ = a; }
    platform::NavigationAgent* Agent() const { return agent_; }
    void Agent(platform::NavigationAgent* a) { agent_ = a; }
    bool IsDangerous() const { return isDangerous_; }
    void IsDangerous(bool on) { isDangerous_ = on; }
    bool NeedRunning() const { return needRunning_; }
    void NeedRunning(bool on) { needRunning_ = on; }
    float StandingTime() const { return standingTime_; }
    void StandingTime(float s) { standingTime_ = s; }
    float AttackRate() const { return attackRate_; }
    void AttackRate(float s) { attackRate_ = s; }
    float TimeToAttack() const { return timeToAttack_; }
    void TimeToAttack(float s) { timeToAttack_ = s; }

    NPCPointComponent* CurrentPoint() const { return currentPoint; }
    // Frees the point it had and occupies the new one.
    void CurrentPoint(NPCPointComponent* point);
    bool IsWalking() const { return isWalking_; }
    void IsWalking(bool on);
    float Health() const { return health; }
    // Tweens the bar; at 0 or below the enemy is defeated.
    void Health(float value);

    // The look, the ragdoll parts and the rank-up listener of a new enemy.
    void Init(platform::SceneNode& spawnTr, Scripts::ZoneType spawnZoneType);
    void SetEnemySettings(int level, int fullHp, int damage, float attackRate, int reward, bool isDangerous);
    void DrawIcon(bool value);
    // Whether the enemy can still be in the player's reach: its collider is on and its object
    // active. Switching either off raises no trigger exit, so the attack list asks this.
    bool CanBeReached() const;
    void EnemyHit();
    void RedFlash();
    virtual void Restart(float defaultSpeed);

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Defeat();
    // The icon shows whether the enemy stands above the player's rank now.
    void RedrawIcon();

    int level_ = 0;
    platform::AnimationController* animation_ = nullptr;
    platform::NavigationAgent* agent_ = nullptr;
    float currentDamage_ = 0.0f;
    int dollarsReward_ = 0;
    bool isDangerous_ = false;
    NPCPointComponent* currentPoint = nullptr;
    bool isWalking_ = true;
    float fullHealth_ = 1.0f;
    bool needRunning_ = false;
    float standingTime_ = 0.0f;
    float attackRate_ = 1.0f;
    float timeToAttack_ = 0.0f;
    Scripts::ZoneType spawnZoneType_ = Scripts::ZoneType::MainZone;
    glm::vec3 startPosition{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    platform::Collider* enemyCollider = nullptr;
    platform::Outline* outline = nullptr;
    float health = 1.0f;

private:
    // Where the chosen look sits on the enemy, so a restart stands a fallen ragdoll up again.
    glm::vec3 lookPosition_{0.0f};
    glm::quat lookRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    platform::SceneObject* look_ = nullptr;
    // Each renderer's own material, given back at a restart (a look has several colours).
    std::vector<std::shared_ptr<platform::Material>> ownMaterials_;
};

}  // namespace Source::Scripts::Components
