/*
 * Every late update turns the node along the main camera's view direction, not towards its
 * position, so it stays parallel to the screen.
 */
#include "actors/LookAtCameraComponent.h"

#include "platform/Engine.h"
#include "platform/SceneNode.h"
#include "platform/render/Camera.h"

namespace Source::Scripts::Components {

void LookAtCameraComponent::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main(GetScene());
    if (!camera) return;
    const platform::SceneNode& view = camera->Node();
    Node().LookAt(Node().Position() + view.Forward(), view.Up());
}

}  // namespace Source::Scripts::Components
