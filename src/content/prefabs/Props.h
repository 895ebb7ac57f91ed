// Small builders for the props' looks: parts made of the renderer's primitives and pictures
// standing in the world. Visual only: nothing here collides, so dressing a prefab never moves play.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/Scene.h"
#include "platform/render/MeshRenderer.h"

namespace content::props {

// A primitive under parent at `at` (local), `size` across, turned by `degrees` (Euler angles).
platform::SceneObject& Block(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                             platform::Primitive shape, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                             glm::vec3 degrees = glm::vec3(0.0f));
// A picture of the atlas standing at `at`, `size` metres across; facing the camera, or in the
// parent's x-y plane, facing its -z (the usual camera's side).
platform::SceneObject& Picture(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                               glm::vec3 at, const std::string& picture, glm::vec2 size, bool facesCamera);

}  // namespace content::props
