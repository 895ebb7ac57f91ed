// Small motions that answer a happening: a squash of a body, a punch of a widget, a nudge of
// the camera. Each is a Sequence out and back to the rest value, so it can be killed by its
// target (the node, or the rig) and played again at once.
#pragma once

#include <glm/glm.hpp>

#include "platform/Tween.h"

namespace platform {

class FollowCameraRig;
class SceneNode;

// Wider and lower by `amount` (0.15: 15%), then back to `rest`. [Units: s]
TweenPtr Squash(SceneNode& node, glm::vec3 rest, float amount, float seconds);
// Up to `peak` times `rest`, then back.
TweenPtr Punch(SceneNode& node, glm::vec3 rest, float peak, float seconds);
// The rig's view pushed by `push` metres and eased back; the follow is not disturbed.
TweenPtr Nudge(FollowCameraRig& rig, glm::vec3 push, float seconds);

}  // namespace platform
