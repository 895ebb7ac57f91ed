// The player character: its health and health bar, and what other systems need of it (body,
// animation, hit effect, weapon view, the interaction and attack-range trigger listeners).
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class AnimationController;
class ParticleEffect;
class PhysicsBody;
class SceneObject;
class UIImage;
}  // namespace platform

namespace Corvane {
class CollisionListener;
}

namespace Source::Scripts::Components {

class ViewPlayerUpgradesComponent;

class PlayerComponent : public platform::Component {
public:
    PlayerComponent() = default;
    PlayerComponent(const PlayerComponent& other);

    // Raised whenever the health is set to 0 or less.
    platform::Event<> OnPlayerNeedRespawn;
    int fullHealth = 100;  // the health of a full bar [Limit: > 0]
    float health = 100.0f;
    platform::SceneObject* healthBar = nullptr;
    platform::UIImage* barFill = nullptr;

    platform::PhysicsBody* Body() const { return body_; }
    void Body(platform::PhysicsBody* body) { body_ = body; }
    platform::AnimationController* AnimationController() const { return animation_; }
    void AnimationController(platform::AnimationController* a) { animation_ = a; }
    platform::ParticleEffect* AttackFx() const { return attackFx_; }
    void AttackFx(platform::ParticleEffect* fx) { attackFx_ = fx; }
    Components::ViewPlayerUpgradesComponent* ViewPlayerUpgradesComponent() const { return weaponView_; }
    void ViewPlayerUpgradesComponent(Components::ViewPlayerUpgradesComponent* v) { weaponView_ = v; }
    Corvane::CollisionListener* InteractListener() const { return interact_; }
    void InteractListener(Corvane::CollisionListener* l) { interact_ = l; }
    Corvane::CollisionListener* AttackListener() const { return attack_; }
    void AttackListener(Corvane::CollisionListener* l) { attack_ = l; }

    float Health() const { return health; }
    // Tweens the bar to value / fullHealth over 0.5 s, stores it, and asks for a respawn at
    // 0 or below (every time). Not clamped: hits may take it below 0.
    void Health(float value);
    void SetHealth(int hp);

    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::PhysicsBody* body_ = nullptr;
    platform::AnimationController* animation_ = nullptr;
    platform::ParticleEffect* attackFx_ = nullptr;
    Components::ViewPlayerUpgradesComponent* weaponView_ = nullptr;
    Corvane::CollisionListener* interact_ = nullptr;
    Corvane::CollisionListener* attack_ = nullptr;
};

}  // namespace Source::Scripts::Components
