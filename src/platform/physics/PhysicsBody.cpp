/*
 * Holds a body's settings and hands changes to the physics world it has joined. A changed setting
 * takes the Bullet body out, and the next step builds a new one from these fields. Velocities and
 * impulses skip that rebuild and act on the live Bullet body, with the velocity fields standing in
 * while there is none.
 */
#include "platform/physics/PhysicsBody.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

PhysicsBody::~PhysicsBody() {
    if (link_.world) link_.world->Leave(*this);
}

void PhysicsBody::SettingsChanged() {
    if (link_.world) link_.world->Changed(*this);
}

void PhysicsBody::IsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    // The flag is already switched here, so the teardown in SettingsChanged does not copy the live
    // velocity back over these zeros.
    velocity_ = glm::vec3(0.0f);
    angularVelocity_ = glm::vec3(0.0f);
    SettingsChanged();
}

void PhysicsBody::Mass(float kg) {
    // Written as a negation so that NaN is refused too; AddImpulse divides by the mass.
    if (!(kg > 0.0f)) {
        DebugLog().Write("PHYS", "mass must be above zero on " + Object().Name() + "; kept " +
                                     std::to_string(mass_));
        return;
    }
    mass_ = kg;
    SettingsChanged();
}

void PhysicsBody::UseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    SettingsChanged();
}

void PhysicsBody::RotationLocks(glm::bvec3 locks) {
    if (rotationLocks_ == locks) return;
    rotationLocks_ = locks;
    SettingsChanged();
}

void PhysicsBody::Friction(float friction) {
    friction_ = std::max(0.0f, friction);
    SettingsChanged();
}

void PhysicsBody::Drag(float perSecond) {
    // A rate, not a fraction: the world turns 0.5 into 1 - exp(-0.5), about 39% lost per second.
    drag_ = std::max(0.0f, perSecond);
    SettingsChanged();
}

void PhysicsBody::AngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
    SettingsChanged();
}

glm::vec3 PhysicsBody::Velocity() const {
    return link_.world ? link_.world->VelocityOf(*this) : velocity_;
}

void PhysicsBody::Velocity(glm::vec3 v) {
    // Stored even when in a world: between a settings change and the next step there is no Bullet
    // body, and the rebuilt one starts from this field.
    velocity_ = v;
    if (link_.world) link_.world->SetLinearVelocity(*this, v);
}

glm::vec3 PhysicsBody::AngularVelocity() const {
    return link_.world ? link_.world->AngularVelocityOf(*this) : angularVelocity_;
}

void PhysicsBody::AngularVelocity(glm::vec3 w) {
    angularVelocity_ = w;
    if (link_.world) link_.world->SetAngularVelocity(*this, w);
}

void PhysicsBody::AddImpulse(glm::vec3 impulse) {
    if (link_.world)
        link_.world->AddImpulse(*this, impulse);
    else if (!isKinematic_)
        velocity_ += impulse / mass_;
}

glm::quat PhysicsBody::Rotation() const { return Node().Rotation(); }

void PhysicsBody::Rotation(glm::quat q) { Node().Rotation(q); }

bool PhysicsBody::IsSleeping() const { return link_.world && link_.world->IsSleeping(*this); }

void PhysicsBody::OnEnable() {
    if (auto* world = GetEngine().FindService<PhysicsWorld>())
        world->Join(*this);
    else
        DebugLog().Write("PHYS", "no physics world: body on " + Object().Name() + " stays out");
}

void PhysicsBody::OnDisable() {
    // Leave first saves a simulated body's velocity into the fields, so enabling it again resumes
    // the motion.
    if (link_.world) link_.world->Leave(*this);
}

}  // namespace platform
