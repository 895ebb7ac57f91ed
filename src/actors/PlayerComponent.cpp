/*
 * Keeps the bar in step with the stored health and supports cloning: the copy constructor takes
 * over the original's pointers, and RemapReferences then passes them through the clone map.
 */
#include "actors/PlayerComponent.h"

#include "actors/ViewPlayerUpgradesComponent.h"
#include "framework/CollisionListener.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::Components {

namespace {
constexpr float kBarSeconds = 0.5f;
}

// OnPlayerNeedRespawn is left out, so a copy starts without the original's subscribers. A new
// pointer field needs a line both here and in RemapReferences.
PlayerComponent::PlayerComponent(const PlayerComponent& other)
    : platform::Component(other),
      fullHealth(other.fullHealth),
      health(other.health),
      healthBar(other.healthBar),
      barFill(other.barFill),
      body_(other.body_),
      animation_(other.animation_),
      attackFx_(other.attackFx_),
      weaponView_(other.weaponView_),
      interact_(other.interact_),
      attack_(other.attack_) {}

void PlayerComponent::Health(float value) {
    if (barFill)
        PlayTween(
            platform::FillTo(*barFill, value / static_cast<float>(fullHealth), kBarSeconds));
    // Stored before the event is raised; a handler that refills the health at once would otherwise
    // be overwritten here.
    health = value;
    if (value <= 0.0f) OnPlayerNeedRespawn.Invoke();
}

void PlayerComponent::SetHealth(int hp) {
    // The maximum goes first because the setter divides by it, which brings the bar to exactly
    // full.
    fullHealth = hp;
    Health(static_cast<float>(hp));
}

void PlayerComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(healthBar);
    map.Remap(barFill);
    map.Remap(body_);
    map.Remap(animation_);
    map.Remap(attackFx_);
    map.Remap(weaponView_);
    map.Remap(interact_);
    map.Remap(attack_);
}

}  // namespace Source::Scripts::Components
