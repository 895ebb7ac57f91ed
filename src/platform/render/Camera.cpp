/*
 * Turns world points into screen pixels and finds the scene's main camera. A point passes through
 * the inverse of the node's pose, the lens projection, the divide by w and the scaling to pixels.
 * Enabling and disabling keep the scene's camera list current, and the main camera search reads
 * that list.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Screen.h"

namespace platform {

glm::mat4 Camera::ViewMatrix() const {
    const SceneNode& node = Node();
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    return glm::inverse(pose);  // scale never changes what a camera sees
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic_) {
        const float h = orthographicSize_;
        // With a half-height of 5 and an aspect of 2 the view spans 20 m by 10 m.
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::ivec2 screenPixels) const {
    // Converted to float first, so 1920 / 1080 gives an aspect of about 1.78 rather than 1.
    const glm::vec2 size(screenPixels);
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(size.x / size.y) * eye;
    // w equals eye.z for a perspective lens and 1 for an orthographic one, so only perspective can
    // leave here.
    if (clip.w == 0.0f) return {0.0f, 0.0f, 0.0f};  // on the camera's own plane
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * size.x, (ndc.y + 1.0f) * 0.5f * size.y, eye.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    return WorldToScreenPoint(world, ScreenSizeOf(GetEngine()));
}

void Camera::OnEnable() { GetScene().Track(*this, true); }
void Camera::OnDisable() { GetScene().Track(*this, false); }

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (Component* c : scene.Tracked<Camera>()) {
        auto* camera = static_cast<Camera*>(c);
        // Listed while enabled; a camera made a template since is no longer one of the scene's.
        if (camera->IsMain() && camera->IsActiveAndEnabled() && (!first || Scene::InSceneOrder(*camera, *first)))
            first = camera;
    }
    return first;
}

}  // namespace platform
