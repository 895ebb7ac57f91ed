/*
 * Checks on each update whether the game has a current prison cell; the first time it does,
 * movement is held and the message shown, and the button completes the step and frees movement.
 */
#include "tutorial/UnlockSpawnLootTutorialStep.h"

#include "economy/PrisonCellComponent.h"
#include "model/GameData.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void UnlockSpawnLootTutorialStep::OnBegin() {
    GameData::Event("tutorial_step3_UnlockLoot");
    isChecked = false;
    tutorialScreen = Screen();
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { Complete(); });
}

void UnlockSpawnLootTutorialStep::OnUpdate() {
    // isChecked lets the message open once per run of the step; OnBegin() clears it for a step
    // begun again.
    if (isChecked || !Game().currentPrisonCell) return;
    Block();
    isChecked = true;
    tutorialScreen->ShowWindow(text, buttonText);
}

void UnlockSpawnLootTutorialStep::OnComplete() {
    Release();
    click_.Reset();
}

}  // namespace Source::Scripts::Tutorial
