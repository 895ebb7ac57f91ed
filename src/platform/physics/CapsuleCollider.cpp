/*
 * Keeps a capsule's radius and height, which Shape() hands to the physics world. Setting an equal
 * value returns early, since a real change takes the attached body out of Bullet until the next
 * step.
 */
#include "platform/physics/CapsuleCollider.h"

namespace platform {

CapsuleCollider::CapsuleCollider(float radius, float height, bool isTrigger)
    : radius_(radius), height_(height) {
    IsTrigger(isTrigger);
}

void CapsuleCollider::Radius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::Height(float height) {
    if (height_ == height) return;
    height_ = height;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    s.height = height_;
    return s;
}

}  // namespace platform
