#include "platform/render/CameraRigService.h"

#include "platform/Engine.h"
#include "platform/render/FollowCameraRig.h"

namespace platform {

void CameraRigService::AfterLateUpdate(float dt) {
    for (FollowCameraRig* rig : engine_->GetScene().FindComponents<FollowCameraRig>())
        if (rig->Enabled()) rig->Follow(dt);
}

}  // namespace platform
