#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(glm::vec3 size, bool isTrigger = false);

    // Full size along the local axes. [Units: m] [Limit: > 0 on each axis]
    glm::vec3 Size() const { return size_; }
    void Size(glm::vec3 size);

    ColliderShape Shape() const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace platform
