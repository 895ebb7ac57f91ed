// A camera: where it stands and looks is its scene node (it looks along the node's +Z, +Y up);
// the lens is a vertical field of view or, for an orthographic camera, a half-height.
// Screen points are in pixels from the bottom-left corner, y up.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class Scene;

class Camera : public Component {
public:
    bool Orthographic() const { return orthographic_; }
    void Orthographic(bool on) { orthographic_ = on; }
    // Vertical field of view of a perspective camera. [Units: degrees] [Limit: 0 < fov < 180]
    float FieldOfView() const { return fieldOfView_; }
    void FieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the visible height of an orthographic camera. [Units: m] [Limit: > 0]
    float OrthographicSize() const { return orthographicSize_; }
    void OrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    // Clipping planes. [Units: m] [Limit: 0 < near < far]
    float Near() const { return near_; }
    void Near(float metres) { near_ = metres; }
    float Far() const { return far_; }
    void Far(float metres) { far_ = metres; }
    // The camera the game's "main camera" means (pop-up labels, labels facing the viewer).
    bool IsMain() const { return main_; }
    void IsMain(bool on) { main_ = on; }

    // World to camera space: x right, y up, z forward.
    glm::mat4 ViewMatrix() const;
    // Camera space to clip space, z forward mapped to depth [-1, 1].
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The pixel where the world point shows on a screen of the given size (or the engine's
    // screen), with z its distance in front of the camera; z <= 0 means behind it, and then x
    // and y mean nothing.
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::ivec2 screenPixels) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;

    // The first active, enabled camera marked main, in scene order; nullptr when none. Read
    // every frame (labels facing the viewer), so it looks only at the scene's enabled cameras.
    static Camera* Main(const Scene& scene);

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    bool main_ = false;
};

}  // namespace platform
