#pragma once

#include "tutorial/TutorialStep.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Tutorial {

// 6: when the character comes within 7 m of the business place, the camera shows it for 4 s.
class WaitUnlockMainZoneTutorialStep : public TutorialStep {
public:
    float delay = 100.0f;  // [Units: s]
    bool needCheck = false;
    platform::SceneObject* target = nullptr;
    bool isChecked = false;

    void OnUpdate() override;
    platform::SceneObject* PointerTarget() const override { return target; }

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override { target = nullptr; }

private:
    void MoveCamera();
};

}  // namespace Source::Scripts::Tutorial
