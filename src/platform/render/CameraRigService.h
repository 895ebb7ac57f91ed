// Moves every active, enabled follow camera rig of the scene once a frame, after the
// LateUpdate hooks, so the view sees where everything ended the frame.
#pragma once

#include "platform/EngineService.h"

namespace platform {

class Engine;

class CameraRigService : public EngineService {
public:
    explicit CameraRigService(Engine& engine) : engine_(&engine) {}
    void AfterLateUpdate(float dt) override;

private:
    Engine* engine_;
};

}  // namespace platform
