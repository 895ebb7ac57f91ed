#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::~Collider() {
    if (link_.world) link_.world->Leave(*this);
}

void Collider::IsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::Center(glm::vec3 center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (link_.world) link_.world->Changed(*this);
}

PhysicsBody* Collider::AttachedBody() const {
    return link_.world ? link_.world->BodyOf(*this) : nullptr;
}

void Collider::OnEnable() {
    if (auto* world = GetEngine().FindService<PhysicsWorld>())
        world->Join(*this);
    else
        DebugLog().Write("PHYS", "no physics world: collider on " + Object().Name() + " stays out");
}

void Collider::OnDisable() {
    if (link_.world) link_.world->Leave(*this);
}

}  // namespace platform
