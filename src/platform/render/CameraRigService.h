// Moves every active, enabled follow camera rig of the scene once a frame, after the
// LateUpdate hooks, so the view sees where everything ended the frame.
#pragma once

#include <vector>

#include "platform/EngineService.h"

namespace platform {

class Component;
class Engine;

class CameraRigService : public EngineService {
public:
    explicit CameraRigService(Engine& engine) : engine_(&engine) {}
    void AfterLateUpdate(float dt) override;

private:
    Engine* engine_;
    std::vector<Component*> rigs_;  // reused every frame
};

}  // namespace platform
