/*
 * Describes a ball to the collider base by its kind and radius, and reports a shape change only
 * when the radius really differs.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

SphereCollider::SphereCollider(float radius, bool isTrigger) : radius_(radius) {
    IsTrigger(isTrigger);
}

void SphereCollider::Radius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

}  // namespace platform
