#pragma once

#include <string>

#include "content/LevelContext.h"

namespace content {

// An enemy of primitives under parent: the component T (EnemyComponent or a class derived
// from it), its agent, a kinematic body with its trigger capsule, the outline, two looks with
// one toppling body each, and the bar, level label and danger icon over it.
template <class T>
T& BuildEnemyFigure(LevelBuild& build, platform::SceneObject& parent, const std::string& name);

}  // namespace content
