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
    if (damping_ <= 0.0f) {
        Node().Position(desired);
        return;
    }
    // Exponential approach: the same path whatever the frame rate.
    const float k = 1.0f - std::exp(-dt / damping_);
    const glm::vec3 at = Node().Position();
    Node().Position(at + (desired - at) * k);
}

void FollowCameraRig::SnapToTarget() {
    if (target_) Node().Position(DesiredPosition());
}

void FollowCameraRig::RemapReferences(const CloneMap& map) { map.Remap(target_); }

void FollowCameraRig::OnEnable() { GetScene().Track(*this, true); }
void FollowCameraRig::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
