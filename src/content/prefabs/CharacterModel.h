#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/Scene.h"

namespace content {

// A low-poly figure of primitives (body, head, arms, legs) under a new object that carries
// the animation controller with the "Speed" float and the "Attack" and "Hit" triggers the
// renderer animates. Every part shares one material of bodyColor but the head.
platform::SceneObject& BuildCharacterModel(platform::Scene& scene, platform::SceneObject& parent,
                                           const std::string& name, glm::vec4 bodyColor, glm::vec4 headColor);

}  // namespace content
