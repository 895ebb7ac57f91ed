/*
 * Each looted item pops up the loot window and holds the player's movement, which this step leaves
 * alone until the first one; the window's button completes the step, which frees movement and
 * drops both listeners.
 */
#include "tutorial/NewLootTutorialStep.h"

#include "model/GameData.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void NewLootTutorialStep::OnBegin() {
    GameData::Event("tutorial_step4_ShowLoot");
    tutorialScreen = Screen();
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { Complete(); });
    looted_ = Game().tutorialActions.OnItemLooted.Subscribe([this] { Show(); });
}

void NewLootTutorialStep::Show() {
    tutorialScreen->ShowLootWindow();
    Block();
}

void NewLootTutorialStep::OnComplete() {
    Release();
    click_.Reset();
    looted_.Reset();
}

}  // namespace Source::Scripts::Tutorial
