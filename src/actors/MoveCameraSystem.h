// Points the follow camera at whatever a CameraMove event names (a cell, a line, the
// character again); the rig's own damping carries the view there.
#pragma once

#include "framework/GameSystem.h"

namespace platform {
class FollowCameraRig;
class SceneNode;
}  // namespace platform

namespace Source::Scripts::Systems {

class MoveCameraSystem : public Corvane::GameSystem {
public:
    platform::FollowCameraRig* virtualCamera = nullptr;

    void OnInit() override;
    void MoveCamera(platform::SceneNode* target);
};

}  // namespace Source::Scripts::Systems
