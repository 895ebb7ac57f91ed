/*
 * Eases the node towards the target plus offset, after sliding that goal so the bottom of the view
 * stays on the ground. The nudge is kept apart from the easing: applied_ remembers how much of it
 * the node's position holds, and Follow takes that out before computing the next step.
 */
#include "platform/render/FollowCameraRig.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/CloneMap.h"
#include "platform/Scene.h"
#include "platform/SceneNode.h"
#include "platform/render/Camera.h"

namespace platform {

glm::vec3 FollowCameraRig::DesiredPosition() const {
    return target_ ? KeptOnGround(target_->Position() + offset_) : Node().Position();
}

glm::vec3 FollowCameraRig::KeptOnGround(glm::vec3 desired) const {
    const Camera* camera = hasGround_ ? GetComponent<Camera>() : nullptr;
    if (!camera || camera->Orthographic() || desired.y <= rim_) return desired;
    const glm::vec3 forward = Node().Forward();
    const glm::vec2 along(forward.x, forward.z);
    if (glm::length(along) < 1e-4f) return desired;  // looking straight down
    const glm::vec2 f = glm::normalize(along);
    // The ray through the bottom edge of the view, and where it meets the ground.
    const float half = glm::radians(camera->FieldOfView()) * 0.5f;
    const glm::vec3 bottom = std::cos(half) * forward - std::sin(half) * Node().Up();
    if (bottom.y >= -1e-4f) return desired;
    // Stretches the ray until it drops from desired.y to rim_: with heights 12 and 2 and bottom.y
    // -0.5 the factor is 20, so hit.y is -10.
    const glm::vec3 hit = bottom * ((desired.y - rim_) / -bottom.y);
    const float nearEdge = glm::dot(glm::vec2(desired.x + hit.x, desired.z + hit.z), f);
    // The smallest projection of the four corners on f is the ground's near edge along the view.
    float groundEdge = glm::dot(groundMin_, f);
    for (const glm::vec2 corner : {glm::vec2(groundMax_.x, groundMin_.y), glm::vec2(groundMin_.x, groundMax_.y), groundMax_})
        groundEdge = std::min(groundEdge, glm::dot(corner, f));
    if (nearEdge >= groundEdge) return desired;
    const glm::vec2 push = f * (groundEdge - nearEdge);
    return desired + glm::vec3(push.x, 0.0f, push.y);
}

void FollowCameraRig::Follow(float dt) {
    if (!target_) return;
    const glm::vec3 desired = DesiredPosition();
    // The follow works on where the rig would be without the nudge.
    const glm::vec3 at = Node().Position() - applied_;
    // Stays the result when damping_ is 0, which also keeps the division below from dividing by
    // zero.
    glm::vec3 next = desired;
    // Exponential approach: the same path whatever the frame rate.
    if (damping_ > 0.0f) next = at + (desired - at) * (1.0f - std::exp(-dt / damping_));
    // Recorded together with the move, so the next step subtracts exactly this amount and a held
    // nudge does not pile up.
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
