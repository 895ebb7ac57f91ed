#include "tutorial/BringLootTutorialStep.h"

#include "model/GameData.h"
#include "platform/Scene.h"
#include "production/ProductionComponent.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void BringLootTutorialStep::OnBegin() {
    GameData::Event("tutorial_step7_BringLoot");
    isChecked = false;
    target = FirstActiveLine();
}

// Lines beyond the Employee level wait hidden: the message belongs at one the player sees,
// the first in line order (line 0 works from the start).
platform::SceneObject* BringLootTutorialStep::FirstActiveLine() {
    for (Components::ProductionComponent* line : Game().productionComponents)
        if (Shown(&line->Object())) return &line->Object();
    return nullptr;
}

void BringLootTutorialStep::OnUpdate() {
    if (isChecked) return;
    // A missing or hidden target is looked up again on each update, so a line that appears later
    // can still bring up the message.
    if (!Shown(target)) target = FirstActiveLine();
    if (!target || DistanceToPlayer(*target) >= 5.0f) return;
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { ClickToButton(); });
    CameraMove(&target->Node());
    // From here on updates return at once; otherwise each frame would reopen the window and
    // overwrite click_ with a new handle.
    isChecked = true;
}

void BringLootTutorialStep::ClickToButton() {
    CameraBack();
    Release();
    Complete();
}

void BringLootTutorialStep::OnComplete() {
    GameData::Event("tutorial_Completed");
    click_.Reset();
}

}  // namespace Source::Scripts::Tutorial
