#include "tutorial/LetsMakeMoneyTutorialStep.h"

#include "economy/PrisonCellComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void LetsMakeMoneyTutorialStep::OnBegin() {
    GameData::Event("tutorial_started");
    GameData::Event("tutorial_step1_LetsMakeMoney");
    isChecked = false;
    timer = delay;
}

void LetsMakeMoneyTutorialStep::Connect() {
    tutorialScreen = Screen();
    // The button lets go of the held input for the rest of the tutorial, not only this step.
    releases_ += tutorialScreen->OnClickButton.Subscribe([] { Release(); });
}

void LetsMakeMoneyTutorialStep::OnUpdate() {
    if (!cell && Game().currentPrisonCell) {
        Connect();
        cell = Game().currentPrisonCell;
    }
    if (!isChecked && !Game().currentPrisonCell) {
        timer -= system->GetEngine().GetTime().deltaTime;
        if (timer < 0.0f) {
            isChecked = true;
            ShowMessage();
        }
    }
    if (Player().DollarsAmount() > 0) Complete();
}

void LetsMakeMoneyTutorialStep::ShowMessage() {
    // Shown even before the character first stood in a cell: the screen and the handler that
    // lets the player move on are taken now, so movement is never left blocked.
    if (!tutorialScreen) Connect();
    tutorialScreen->ShowWindow(text, buttonText);
    Block();
}

}  // namespace Source::Scripts::Tutorial
