// Tweens of rendering data: the colour of one object's material (instanced on its first
// step, so the shared material stays as it is). The renderer is the target, its object the owner.
#pragma once

#include <glm/glm.hpp>

#include "platform/Tween.h"

namespace platform {

class MeshRenderer;

TweenPtr MaterialColorTo(MeshRenderer& renderer, glm::vec4 color, float duration);

}  // namespace platform
