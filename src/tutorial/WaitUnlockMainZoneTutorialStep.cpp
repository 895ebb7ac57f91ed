/*
 * Waits until the player is near the target, turns the camera to it and ends itself after a
 * countdown. OnBegin looks up the target and resets the flags. OnUpdate then runs two phases: the
 * distance check, and the countdown that MoveCamera starts by setting needCheck.
 */
#include "tutorial/WaitUnlockMainZoneTutorialStep.h"

#include "actors/BusinessUnlockComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialSystem.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void WaitUnlockMainZoneTutorialStep::OnBegin() {
    GameData::Event("tutorial_step6_UnlockMainZone");
    isChecked = false;
    delay = 100.0f;
    needCheck = false;
    target = Game().businessUnlockComponent ? &Game().businessUnlockComponent->Object() : nullptr;
}

void WaitUnlockMainZoneTutorialStep::MoveCamera() {
    CameraMove(&target->Node());
    delay = 4.0f;
    needCheck = true;
}

void WaitUnlockMainZoneTutorialStep::OnUpdate() {
    if (!target) return;  // the level has its business entrance
    // isChecked lets this trigger once per OnBegin, so the countdown isn't restarted while the
    // player stays near.
    if (!isChecked && DistanceToPlayer(*target) < 7.0f) {
        MoveCamera();
        isChecked = true;
        Block();
    }
    if (!needCheck) return;
    if (delay < 0.0f) {
        // Undoes the Block made when the camera left, before the step completes.
        Release();
        CameraBack();
        Complete();
        return;
    }
    delay -= system->GetEngine().GetTime().deltaTime;
}

void WaitUnlockMainZoneTutorialStep::OnComplete() {
    delay = 100.0f;
    needCheck = false;
}

}  // namespace Source::Scripts::Tutorial
