// A part of the engine that the main loop calls at fixed points of every frame: physics,
// the preferences store, the camera rig, the renderer. Each overrides what it needs.
#pragma once

namespace platform {

class EngineService {
public:
    virtual ~EngineService() = default;
    // One physics step of `dt` seconds, after the FixedUpdate hooks: simulate, then notify.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the LateUpdate hooks (the camera rig follows here).
    virtual void AfterLateUpdate(float /*dt*/) {}
    // End of the frame's game work (the preferences store commits here).
    virtual void FrameEnd() {}
    // Draws the frame.
    virtual void Render() {}
    // The scene is about to be cleared for a scene load.
    virtual void SceneUnloading() {}
    // A new scene has been built and woken.
    virtual void SceneLoaded() {}
};

}  // namespace platform
