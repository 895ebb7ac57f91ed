// Keeps a camera (this object, or the rig object the camera hangs under) at an offset from a
// target, easing towards it: a new target is taken at once, the view travels there at the
// rig's damping. Its rotation stays as the scene set it. CameraRigService moves it once a frame,
// after the LateUpdate hooks.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class FollowCameraRig : public Component {
public:
    FollowCameraRig() = default;
    FollowCameraRig(const FollowCameraRig& other) = default;

    SceneNode* Target() const { return target_; }
    // nullptr: the rig stays where it is.
    void Target(SceneNode* target) { target_ = target; }
    // From the target to the rig, in world axes. [Units: m]
    glm::vec3 Offset() const { return offset_; }
    void Offset(glm::vec3 metres) { offset_ = metres; }
    // Time for the rig to close about 63% of the way to where it should be; 0 follows rigidly.
    // [Units: s] [Limit: >= 0]
    float Damping() const { return damping_; }
    void Damping(float seconds) { damping_ = seconds; }

    // Where the rig is heading: the target's position plus the offset.
    glm::vec3 DesiredPosition() const;
    // One step of the follow over dt seconds.
    void Follow(float dt);
    // Jumps to the desired position (a scene start, a respawn).
    void SnapToTarget();
    // A passing push of the view (a hit taken), added on top of the follow. [Units: m]
    glm::vec3 Nudge() const { return nudge_; }
    void Nudge(glm::vec3 metres) { nudge_ = metres; }

    // The ground of the play area (x, z corners). With it, the view's near (bottom) edge never
    // shows past the ground's edge: near a wall the target sits lower on the screen instead of
    // leaving a band of wall and void. `rim` is the height of the walls round it: the edge of
    // the view clears their tops. Used when the rig's object has the camera. [Units: m]
    void Ground(glm::vec2 min, glm::vec2 max, float rim = 0.0f) {
        groundMin_ = min;
        groundMax_ = max;
        rim_ = rim;
        hasGround_ = true;
    }
    // The desired position moved back onto the ground, given the camera's view.
    glm::vec3 KeptOnGround(glm::vec3 desired) const;

    void RemapReferences(const CloneMap& map) override;
    // Listed in the scene while enabled, for CameraRigService.
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneNode* target_ = nullptr;
    glm::vec3 offset_{0.0f, 12.0f, -8.0f};
    float damping_ = 0.3f;
    glm::vec3 nudge_{0.0f};
    glm::vec3 applied_{0.0f};  // the nudge in the node's position now
    glm::vec2 groundMin_{0.0f};
    glm::vec2 groundMax_{0.0f};
    float rim_ = 0.0f;
    bool hasGround_ = false;
};

}  // namespace platform
