#include "platform/render/FollowCameraRig.h"

#include <cmath>

#include "platform/CloneMap.h"
#include "platform/Scene.h"
#include "platform/SceneNode.h"

namespace platform {

glm::vec3 FollowCameraRig::DesiredPosition() const {
    return target_ ? target_->Position() + offset_ : Node().Position();
}

void FollowCameraRig::Follow(float dt) {
    if (!target_) return;
    const glm::vec3 desired = DesiredPosition();
    // The follow works on where the rig would be without the nudge.
    const glm::vec3 at = Node().Position() - applied_;
    glm::vec3 next = desired;
    // Exponential approach: the same path whatever the frame rate.
    if (damping_ > 0.0f) next = at + (desired - at) * (1.0f - std::exp(-dt / damping_));
    applied_ = nudge_;
    Node().Position(next + applied_);
}

void FollowCameraRig::SnapToTarget() {
    if (target_) Node().Position(DesiredPosition() + applied_);
}

void FollowCameraRig::RemapReferences(const CloneMap& map) { map.Remap(target_); }

void FollowCameraRig::OnEnable() { GetScene().Track(*this, true); }
void FollowCameraRig::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
