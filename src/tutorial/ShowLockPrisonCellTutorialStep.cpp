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
    released_ = false;
    cellUnlock_ = nullptr;
    // A cell bought before this step began (paid in full in an earlier run, bought at start)
    // is the purchase it waits for: it completes on its first update, asking for nothing.
    alreadyBought_ = AnyCellBought();
    if (alreadyBought_) return;
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { ClickToButton(); });
    for (Components::PrisonCellComponent* c : Game().prisonCells) {
        if (!c->NeedBuy() || !c->UnlockComponent()) continue;
        if (Player().cellsData.GetCell(c->UnlockComponent()->type).isUnlocked) continue;
        CameraMove(&c->Node());
        cellUnlock_ = &c->UnlockComponent()->Object();
        break;
    }
    unlocked_ = Game().tutorialActions.OnCellUnlocked.Subscribe([this] { Complete(); });
}

bool ShowLockPrisonCellTutorialStep::AnyCellBought() {
    for (const Components::PrisonCellComponent* c : Game().prisonCells)
        if (c->NeedBuy() && c->UnlockComponent() && Player().cellsData.GetCell(c->UnlockComponent()->type).isUnlocked)
            return true;
    return false;
}

void ShowLockPrisonCellTutorialStep::OnUpdate() {
    if (alreadyBought_) Complete();
}

void ShowLockPrisonCellTutorialStep::ClickToButton() {
    CameraBack();
    Release();
    released_ = true;
}

void ShowLockPrisonCellTutorialStep::OnComplete() {
    Player().canSpawnNewLootInCells = true;
    Corvane::Bootstrap::SaveGame();
    // A purchase heard while the step ran fills the cells now (the cell system then locks the
    // doors of the cells not bought); one made before it filled them when it was made.
    if (!alreadyBought_)
        for (Components::PrisonCellComponent* c : Game().prisonCells) c->SpawnNewItems();
    alreadyBought_ = false;
    unlocked_.Reset();
    click_.Reset();
}

}  // namespace Source::Scripts::Tutorial
