/*
 * A ball-shaped collider whose one dimension, the radius, reaches users of the base class through
 * the Shape() override.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, bool isTrigger = false);

    // [Units: m] [Limit: > 0]
    float Radius() const { return radius_; }
    void Radius(float radius);

    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
