#include "actors/ArrowComponent.h"

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace Source::Scripts::Components {

void ArrowComponent::UpdateDirection(const platform::SceneNode& target) { Node().LookAt(target.Position()); }

void LookAtCameraComponent::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main(GetScene());
    if (!camera) return;
    const platform::SceneNode& view = camera->Node();
    Node().LookAt(Node().Position() + view.Forward(), view.Up());
}

}  // namespace Source::Scripts::Components
