/*
 * Waits for the signal that knives were taken, then blocks movement and shows the message, whose
 * button frees movement and completes the step.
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
    // Only the first taking counts: a second one would reopen the message and subscribe the button
    // again.
    Game().tutorialActions.OnKnivesTaken.Unsubscribe(taken_);
}

void TakeKnivesTutorialStep::OnComplete() {
    // The screen is fetched in Show, so null means no button handlers were added.
    if (!tutorialScreen) return;
    tutorialScreen->OnClickButton.Unsubscribe(release_);
    tutorialScreen->OnClickButton.Unsubscribe(complete_);
}

}  // namespace Source::Scripts::Tutorial
