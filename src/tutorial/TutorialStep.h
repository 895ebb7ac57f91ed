// One step of the tutorial: it begins, decides for itself when it is done, and completes.
#pragma once

#include <string>

#include "platform/Event.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Tutorial {

class TutorialSystem;

class TutorialStep {
public:
    virtual ~TutorialStep() = default;

    platform::Event<> CompleteEvent;

    virtual void OnUpdate() = 0;
    // Where the pointer arrow shows the way while the step runs; nullptr: nowhere.
    virtual platform::SceneObject* PointerTarget() const { return nullptr; }
    // Runs the step under `runner` until that runner goes (with its scene): then the step lets
    // go of what it held of the scene.
    void Begin(TutorialSystem& runner);
    // The step's class name as the logs write it ("ShowLockPrisonCellTutorialStep").
    std::string ClassName() const;
    // Whether what the step asks of the player is done already (progress from before the
    // tutorial's record was lost, or from before this step existed): it then completes at
    // once, showing and holding nothing.
    virtual bool GoalMet() const { return false; }
    // Completes a step whose goal is met without beginning it: only what its completion does
    // to the game.
    void CompleteAtOnce(TutorialSystem& runner);

protected:
    TutorialStep() = default;
    virtual void OnBegin() = 0;
    virtual void OnComplete() = 0;
    // Drops the step's own pointers into the scene and its listeners.
    virtual void ForgetScene() {}
    // Steps call this themselves, or subscribe it to a signal or a button.
    void Complete();

    TutorialSystem* system = nullptr;

private:
    // What the step held of its runner's scene (the runner, the screen, scene objects, its
    // listeners) is let go without touching any of it: nothing reaches a freed object through
    // the step, and a step begun again starts afresh.
    void SceneUnloaded();

    platform::Subscription runnerGone_;
};

}  // namespace Source::Scripts::Tutorial
