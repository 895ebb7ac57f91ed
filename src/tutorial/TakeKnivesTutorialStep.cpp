/*
 * Waits for knives to be taken, then holds movement and shows the message; the button press runs
 * two listeners, one freeing movement and one completing the step.
 */
#include "tutorial/TakeKnivesTutorialStep.h"

#include "model/GameData.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void TakeKnivesTutorialStep::OnBegin() {
    GameData::Event("tutorial_step8_TakeKnives");
    taken_ = Game().tutorialActions.OnKnivesTaken.Subscribe([this] { Show(); });
}

void TakeKnivesTutorialStep::Show() {
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    release_ = tutorialScreen->OnClickButton.Subscribe([] { Release(); });
    complete_ = tutorialScreen->OnClickButton.Subscribe([this] { Complete(); });
    // Dropped so that taking knives again does not reopen the message.
    taken_.Reset();
}

void TakeKnivesTutorialStep::OnComplete() {
    // Without a screen Show() has not run, so there are no button listeners to drop.
    if (!tutorialScreen) return;
    release_.Reset();
    complete_.Reset();
}

}  // namespace Source::Scripts::Tutorial
