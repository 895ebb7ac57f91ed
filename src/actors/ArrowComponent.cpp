#include "actors/ArrowComponent.h"

#include "platform/Engine.h"

namespace Source::Scripts::Components {

void ArrowComponent::UpdateDirection(const platform::SceneNode& target) { Node().LookAt(target.Position()); }

}  // namespace Source::Scripts::Components
