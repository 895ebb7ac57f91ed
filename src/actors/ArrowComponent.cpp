/*
 * Faces the arrow at the target's position at the moment of the call, and passes the target to an
 * OffScreenPointer if present.
 */
#include "actors/ArrowComponent.h"

#include "platform/Engine.h"
#include "platform/ui/OffScreenPointer.h"

namespace Source::Scripts::Components {

void ArrowComponent::UpdateDirection(const platform::SceneNode& target) {
    Node().LookAt(target.Position());
    if (auto* edge = GetComponent<platform::OffScreenPointer>()) edge->Target(&target);
}

}  // namespace Source::Scripts::Components
