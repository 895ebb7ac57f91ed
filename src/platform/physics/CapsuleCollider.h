// A capsule standing along its object's local Y axis: the shape of characters.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, bool isTrigger = false);

    // [Units: m] [Limit: > 0]
    float Radius() const { return radius_; }
    void Radius(float radius);
    // End to end, caps included; below twice the radius it is a sphere. [Units: m]
    float Height() const { return height_; }
    void Height(float height);

    ColliderShape Shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace platform
