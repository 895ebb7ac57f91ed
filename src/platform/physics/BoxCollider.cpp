/*
 * Keeps a box's full size and reports a real change through ShapeChanged, so the physics world
 * rebuilds it from Shape().
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

BoxCollider::BoxCollider(glm::vec3 size, bool isTrigger) : size_(size) { IsTrigger(isTrigger); }

void BoxCollider::Size(glm::vec3 size) {
    if (size_ == size) return;
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

}  // namespace platform
