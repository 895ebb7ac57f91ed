/*
 * Keeps a collider's settings and passes each real change to the physics world it has joined. The
 * world only marks the collider for rebuilding, and the next step builds it from these fields.
 * Outside a world the fields just wait until enabling joins one.
 */
#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::~Collider() {
    // Still linked only if OnDisable has not run; Leave clears the link.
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

Collider& Collider::Layer(int layer) {
    // The world builds a 32-bit mask by shifting 1 by this, so 40 becomes 31.
    layer = std::clamp(layer, 0, 31);
    if (layer_ == layer) return *this;
    layer_ = layer;
    ShapeChanged();
    return *this;
}

Collider& Collider::ReportedLayers(std::uint32_t mask) {
    if (reportedLayers_ == mask) return *this;
    reportedLayers_ = mask;
    ShapeChanged();
    return *this;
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
