/*
 * Turns a scene's colliders into the world-space boxes a bake reads. FromScene filters the
 * colliders and sorts them with the caller's isFloor, while BoxOf reduces each shape to one box;
 * zones stay empty for the caller to fill.
 */
#include "platform/navigation/NavMeshSource.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace platform {

namespace {

NavBox BoxOf(const Collider& c) {
    const ColliderShape s = c.Shape();
    // A mirrored node has negative scale, which would otherwise give a negative size.
    const glm::vec3 scale = glm::abs(c.Node().LossyScale());
    NavBox box;
    box.center = c.Node().TransformPoint(c.Center());
    box.rotation = c.Node().Rotation();
    switch (s.kind) {
        case ColliderShape::Kind::Box:
            box.size = s.size * scale;
            break;
        case ColliderShape::Kind::Sphere:
            box.size = glm::vec3(2.0f * s.radius * std::max({scale.x, scale.y, scale.z}));
            break;
        case ColliderShape::Kind::Capsule: {
            // The wider horizontal scale sets the diameter, and the height never drops below it:
            // radius 0.5, height 1 and scale (1, 2, 3) give d = 3 and a box of 3 x 3 x 3.
            const float d = 2.0f * s.radius * std::max(scale.x, scale.z);
            box.size = {d, std::max(d, s.height * scale.y), d};
            break;
        }
    }
    return box;
}

}  // namespace

NavMeshSource NavMeshSource::FromScene(const Scene& scene,
                                       const std::function<bool(const SceneObject&)>& isFloor) {
    NavMeshSource out;
    for (Collider* c : scene.FindComponents<Collider>()) {
        if (!c->Enabled() || c->IsTrigger() || c->Object().GetComponentInParent<PhysicsBody>())
            continue;
        (isFloor(c->Object()) ? out.floors : out.obstacles).push_back(BoxOf(*c));
    }
    return out;
}

}  // namespace platform
