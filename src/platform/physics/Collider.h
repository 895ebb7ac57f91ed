// The base of the box, sphere and capsule colliders. A collider belongs to the nearest enabled
// PhysicsBody on its object or an ancestor; without one it is static level geometry. A solid
// collider blocks, a trigger only reports overlaps. Disabling it (or deactivating its object)
// takes it out of the world at once and its overlaps end silently.
// Layers: each collider is on one of 32 layers (a body is on those of its solids), and tells its
// receivers only of what is on the layers it reports; a trigger pair that neither side would
// report is tested once, when it first meets, and costs nothing after.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/physics/PhysicsLink.h"

namespace platform {

class PhysicsBody;

// A collider's shape in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};  // box: full size [Units: m] [Limit: > 0 on each axis]
    float radius = 0.5f;   // sphere and capsule [Units: m] [Limit: > 0]
    float height = 2.0f;   // capsule: end to end along local Y, caps included [Units: m]
};

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void IsTrigger(bool on);
    // Offset of the shape from the object's origin, in its local space. [Units: m]
    glm::vec3 Center() const { return center_; }
    void Center(glm::vec3 center);
    // [Limit: 0..31] [Default: 0]
    int Layer() const { return layer_; }
    Collider& Layer(int layer);
    // The layers of the colliders this one tells its receivers of, a bit each (bit n: layer n).
    // [Default: all]
    std::uint32_t ReportedLayers() const { return reportedLayers_; }
    Collider& ReportedLayers(std::uint32_t mask);

    virtual ColliderShape Shape() const = 0;
    // The body this collider moves with, or nullptr for static geometry (or outside a world).
    PhysicsBody* AttachedBody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
    // Subclasses call this when their dimensions change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    int layer_ = 0;
    std::uint32_t reportedLayers_ = ~0u;
    PhysicsLink link_;
};

}  // namespace platform
