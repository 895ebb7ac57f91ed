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
    void Begin(TutorialSystem& runner);
    // The step's class name as the logs write it ("ShowLockPrisonCellTutorialStep").
    std::string ClassName() const;

protected:
    TutorialStep() = default;
    virtual void OnBegin() = 0;
    virtual void OnComplete() = 0;
    // Steps call this themselves, or subscribe it to a signal or a button.
    void Complete();

    TutorialSystem* system = nullptr;
};

}  // namespace Source::Scripts::Tutorial
