// A rigid body: the colliders on its object and on its children (down to the next body) move
// with it. Kinematic bodies follow their object's node (game code and tweens move them);
// simulated ones are moved by Bullet and write their pose back into the node after each step.
// Moving a simulated body's node by hand teleports it and keeps its velocity.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/physics/PhysicsLink.h"

namespace platform {

class PhysicsBody : public Component {
public:
    PhysicsBody() = default;
    explicit PhysicsBody(bool isKinematic) : isKinematic_(isKinematic) {}
    ~PhysicsBody() override;

    // Switchable at any time; a body made simulated starts from rest and falls.
    bool IsKinematic() const { return isKinematic_; }
    void IsKinematic(bool on);
    // [Units: kg] [Limit: > 0] [Default: 1]
    float Mass() const { return mass_; }
    void Mass(float kg);
    bool UseGravity() const { return useGravity_; }
    void UseGravity(bool on);
    // Rotation about each world axis that the solver may not change: (false, true, false)
    // lets a body only turn about Y; all true keeps a character upright and facing where set.
    glm::bvec3 RotationLocks() const { return rotationLocks_; }
    void RotationLocks(glm::bvec3 locks);
    // Sliding friction, combined by product with what it touches. [Limit: >= 0] [Default: 0.5]
    float Friction() const { return friction_; }
    void Friction(float friction);
    // Velocity lost per second, linear and angular. [Units: 1/s] [Limit: >= 0]
    float Drag() const { return drag_; }
    void Drag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void AngularDrag(float perSecond);

    // World velocity. A kinematic body reports how its node moved over the last step;
    // setting it has effect only on a simulated body. [Units: m/s]
    glm::vec3 Velocity() const;
    void Velocity(glm::vec3 v);
    float Speed() const { return glm::length(Velocity()); }
    // [Units: rad/s], world axes
    glm::vec3 AngularVelocity() const;
    void AngularVelocity(glm::vec3 w);
    // A change of velocity of a simulated body, now. [Units: kg m/s]
    void AddImpulse(glm::vec3 impulse);
    // World rotation: the node's, which the body follows before the next step.
    glm::quat Rotation() const;
    void Rotation(glm::quat q);
    // True while Bullet lets the body sleep (it came to rest).
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    void SettingsChanged();

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float friction_ = 0.5f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    glm::bvec3 rotationLocks_{false};
    glm::vec3 velocity_{0.0f};  // kept until the body is in a world
    glm::vec3 angularVelocity_{0.0f};
    PhysicsLink link_;
};

}  // namespace platform
