/*
 * Holds the player still, shows the message and moves the camera to a cell still to be bought; the
 * button returns the camera and frees movement, and a cell purchase completes the step, which
 * turns cell looting on.
 */
#include "tutorial/ShowLockPrisonCellTutorialStep.h"

#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using namespace steps;

void ShowLockPrisonCellTutorialStep::OnBegin() {
    GameData::Event("tutorial_step2_ShowCell");
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { ClickToButton(); });
    released_ = false;
    cellUnlock_ = nullptr;
    // The first cell that has to be bought, has an unlock component and is still locked in the
    // player's record is taken; with none, cellUnlock_ stays null and the camera does not move.
    for (Components::PrisonCellComponent* c : Game().prisonCells) {
        if (!c->NeedBuy() || !c->UnlockComponent()) continue;
        if (Player().cellsData.GetCell(c->UnlockComponent()->type).isUnlocked) continue;
        CameraMove(&c->Node());
        cellUnlock_ = &c->UnlockComponent()->Object();
        break;
    }
    unlocked_ = Game().tutorialActions.OnCellUnlocked.Subscribe([this] { Complete(); });
}

// Either source is enough: a count of 0 with one dictionary entry marked unlocked still meets the
// goal.
bool ShowLockPrisonCellTutorialStep::GoalMet() const {
    const PlayerData& player = Player();
    if (player.cellsUnlocked > 0) return true;
    if (!player.cellsData.cellsDictionary) return false;
    for (const auto& [type, cell] : *player.cellsData.cellsDictionary)
        if (cell.isUnlocked) return true;
    return false;
}

void ShowLockPrisonCellTutorialStep::ClickToButton() {
    CameraBack();
    Release();
    released_ = true;
}

// Also runs through CompleteAtOnce() without OnBegin(), so it must not rely on tutorialScreen or
// cellUnlock_ being set.
void ShowLockPrisonCellTutorialStep::OnComplete() {
    Player().canSpawnNewLootInCells = true;
    Corvane::Bootstrap::SaveGame();
    // The cells fill now; one the start filled already (a purchase whose last coin landed
    // before this game) is not filled twice.
    for (Components::PrisonCellComponent* c : Game().prisonCells) c->SpawnIfEmpty();
    unlocked_.Reset();
    click_.Reset();
}

}  // namespace Source::Scripts::Tutorial
