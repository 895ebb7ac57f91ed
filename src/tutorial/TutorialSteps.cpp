/*
 * Carries out the numbered tutorial stages as small state machines. OnBegin logs the stage and
 * sets up its state or subscriptions, then a frame update or a signal detects the awaited moment,
 * and Complete ends the step. The stages share the movement flag and one tutorial screen, whose
 * button several of them subscribe to, so a handler left behind would also react to a later
 * stage's message.
 */
#include "tutorial/TutorialSteps.h"

#include "actors/ArrowComponent.h"
#include "actors/PlayerComponent.h"
#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "economy/ShopComponent.h"
#include "production/BusinessUnlockComponent.h"
#include "production/ProductionComponent.h"
#include "framework/Bootstrap.h"
#include "framework/UIManager.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

namespace {

using Systems::Event_System::CameraMoveEventData;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;

GameData& Game() { return *Corvane::Bootstrap::GameData(); }
PlayerData& Player() { return *Corvane::Bootstrap::PlayerData(); }
UI::TutorialUIScreen* Screen() { return Corvane::UIManager::GetUIScreen<UI::TutorialUIScreen>(); }
// A plain flag, not a counter: one Release ends the block however often Block was called.
void Block() { Game().canMove = false; }
void Release() { Game().canMove = true; }

void CameraMove(platform::SceneNode* target) {
    // Lives on the stack, so the pointer given to Publish must not be used after the call returns.
    const CameraMoveEventData move(target);
    InteractionEventBus::Publish(InteractionEventType::CameraMove, &move);
}
void CameraBack() { CameraMove(&Game().playerComponent->Node()); }

float DistanceToPlayer(const platform::SceneObject& o) {
    return glm::distance(o.Node().Position(), Game().playerComponent->Node().Position());
}

}  // namespace

// 1
void LetsMakeMoneyTutorialStep::OnBegin() {
    GameData::Event("tutorial_started");
    GameData::Event("tutorial_step1_LetsMakeMoney");
    isChecked = false;
    timer = delay;
}

// Can run twice, from ShowMessage and later on the first cell; the second handler merely sets the
// same flag again.
void LetsMakeMoneyTutorialStep::Connect() {
    tutorialScreen = Screen();
    tutorialScreen->OnClickButton.Subscribe([] { Release(); });
}

void LetsMakeMoneyTutorialStep::OnUpdate() {
    if (!cell && Game().currentPrisonCell) {
        Connect();
        cell = Game().currentPrisonCell;
    }
    if (!isChecked && !Game().currentPrisonCell) {
        // Time counts only while there is no current cell, and a visit pauses the countdown
        // without resetting it. With a delay of 5 s and 2 s already spent outside, the hint needs
        // just over 3 s more after the visit.
        timer -= system->GetEngine().GetTime().deltaTime;
        if (timer < 0.0f) {
            isChecked = true;
            ShowMessage();
        }
    }
    // Checked whether or not the hint was shown, so a player who already has dollars passes on the
    // first update.
    if (Player().DollarsAmount() > 0) Complete();
}

void LetsMakeMoneyTutorialStep::ShowMessage() {
    // Shown even before the character first stood in a cell: the screen and the handler that
    // lets the player move on are taken now, so movement is never left blocked.
    if (!tutorialScreen) Connect();
    tutorialScreen->ShowWindow(text, buttonText);
    Block();
}

// 2
void ShowLockPrisonCellTutorialStep::OnBegin() {
    GameData::Event("tutorial_step2_ShowCell");
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { ClickToButton(); });
    // The camera goes to the first cell in list order that must be bought, has an unlock point and
    // is still locked; the break keeps it to one move.
    for (Components::PrisonCellComponent* c : Game().prisonCells) {
        if (!c->NeedBuy() || !c->UnlockComponent()) continue;
        if (Player().cellsData.GetCell(c->UnlockComponent()->type).isUnlocked) continue;
        CameraMove(&c->Node());
        break;
    }
    unlocked_ = Game().tutorialActions.OnCellUnlocked.Subscribe([this] { Complete(); });
}

// The message's button does not complete the step: the player needs movement back to go and unlock
// a cell, and that signal completes it.
void ShowLockPrisonCellTutorialStep::ClickToButton() {
    CameraBack();
    Release();
}

void ShowLockPrisonCellTutorialStep::OnComplete() {
    // Set before the save and the spawning, so both run with cell loot switched on.
    Player().canSpawnNewLootInCells = true;
    Corvane::Bootstrap::SaveGame();
    for (Components::PrisonCellComponent* c : Game().prisonCells) c->SpawnNewItems();
    Game().tutorialActions.OnCellUnlocked.Unsubscribe(unlocked_);
    tutorialScreen->OnClickButton.Unsubscribe(click_);
}

// 3
void UnlockSpawnLootTutorialStep::OnBegin() {
    GameData::Event("tutorial_step3_UnlockLoot");
    isChecked = false;
    tutorialScreen = Screen();
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { Complete(); });
}

void UnlockSpawnLootTutorialStep::OnUpdate() {
    // Nothing happens until there is a current cell; after that isChecked keeps the message from
    // reopening every frame.
    if (isChecked || !Game().currentPrisonCell) return;
    Block();
    isChecked = true;
    tutorialScreen->ShowWindow(text, buttonText);
}

void UnlockSpawnLootTutorialStep::OnComplete() {
    Release();
    tutorialScreen->OnClickButton.Unsubscribe(click_);
}

// 4
void NewLootTutorialStep::OnBegin() {
    GameData::Event("tutorial_step4_ShowLoot");
    tutorialScreen = Screen();
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { Complete(); });
    // Kept until completion, so each looted item opens the window again, unlike the knives step,
    // which drops its handler after the first signal.
    looted_ = Game().tutorialActions.OnItemLooted.Subscribe([this] { Show(); });
}

void NewLootTutorialStep::Show() {
    tutorialScreen->ShowLootWindow();
    Block();
}

void NewLootTutorialStep::OnComplete() {
    Release();
    tutorialScreen->OnClickButton.Unsubscribe(click_);
    Game().tutorialActions.OnItemLooted.Unsubscribe(looted_);
}

// 5 and 9
void ArrowToShopTutorialStep::OnBegin() {
    target = nullptr;
    // Both type and zone must match; with no such shop target stays null and the updates do
    // nothing.
    for (Components::ShopComponent* s : Game().shopComponents)
        if (s->lootType == type && s->zone == ZoneType::MainZone) {
            target = &s->Object();
            break;
        }
    if (Game().arrowComponent) Game().arrowComponent->Object().SetActive(true);
    // One class serves two stages, and a type other than Things is logged as the ninth.
    GameData::Event(type == LootType::Things ? "tutorial_step5_SellLoot" : "tutorial_step9_SellKnives");
}

void ArrowToShopTutorialStep::OnUpdate() {
    if (!target) return;  // the level checks at load that the shop exists
    // The target stays the one found in OnBegin; only the arrow's direction is refreshed each
    // frame.
    if (Game().arrowComponent) Game().arrowComponent->UpdateDirection(target->Node());
    if (DistanceToPlayer(*target) < 3.5f) Complete();
}

void ArrowToShopTutorialStep::OnComplete() {
    if (Game().arrowComponent) Game().arrowComponent->Object().SetActive(false);
}

// 6
void WaitUnlockMainZoneTutorialStep::OnBegin() {
    GameData::Event("tutorial_step6_UnlockMainZone");
    isChecked = false;
    // This value is never counted down: time is subtracted only once needCheck is set, and
    // MoveCamera sets the delay to 4 s together with it.
    delay = 100.0f;
    needCheck = false;
    target = Game().businessUnlockComponent ? &Game().businessUnlockComponent->Object() : nullptr;
}

// Needs a non-null target, which OnUpdate checks before calling.
void WaitUnlockMainZoneTutorialStep::MoveCamera() {
    CameraMove(&target->Node());
    delay = 4.0f;
    needCheck = true;
}

void WaitUnlockMainZoneTutorialStep::OnUpdate() {
    if (!target) return;  // the level has its business entrance
    // isChecked makes this a single event, so standing near the entrance does not restart the 4 s
    // each frame.
    if (!isChecked && DistanceToPlayer(*target) < 7.0f) {
        MoveCamera();
        isChecked = true;
        Block();
    }
    if (!needCheck) return;
    // Tested before the subtraction and strictly below zero. With frames of 0.5 s the delay
    // reaches 0 on the eighth update and -0.5 on the ninth, so the step completes on the tenth.
    if (delay < 0.0f) {
        Release();
        CameraBack();
        // Comes last because CompleteEvent's listeners run inside it: a Release after it would
        // undo a Block made by a step they begin.
        Complete();
        return;
    }
    delay -= system->GetEngine().GetTime().deltaTime;
}

void WaitUnlockMainZoneTutorialStep::OnComplete() {
    delay = 100.0f;
    needCheck = false;
}

// 7
void BringLootTutorialStep::OnBegin() {
    GameData::Event("tutorial_step7_BringLoot");
    isChecked = false;
    target = nullptr;
    // If the scene yields no line, target stays null and OnUpdate never opens the message.
    if (auto* line = system->GetScene().FindFirst<Components::ProductionComponent>(true)) target = &line->Object();
}

void BringLootTutorialStep::OnUpdate() {
    if (isChecked || !target || DistanceToPlayer(*target) >= 5.0f) return;
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    click_ = tutorialScreen->OnClickButton.Subscribe([this] { ClickToButton(); });
    CameraMove(&target->Node());
    // Keeps later updates from showing the message again and replacing click_, which OnComplete
    // needs to remove the handler.
    isChecked = true;
}

void BringLootTutorialStep::ClickToButton() {
    CameraBack();
    // Movement is freed before Complete, so a block set by a listener of the completion is kept.
    Release();
    Complete();
}

void BringLootTutorialStep::OnComplete() {
    GameData::Event("tutorial_Completed");
    if (tutorialScreen) tutorialScreen->OnClickButton.Unsubscribe(click_);
}

// 8
void TakeKnivesTutorialStep::OnBegin() {
    GameData::Event("tutorial_step8_TakeKnives");
    taken_ = Game().tutorialActions.OnKnivesTaken.Subscribe([this] { Show(); });
}

void TakeKnivesTutorialStep::Show() {
    Block();
    tutorialScreen = Screen();
    tutorialScreen->ShowWindow(text, buttonText);
    // This handler alone frees movement, since this step's OnComplete does not call Release.
    release_ = tutorialScreen->OnClickButton.Subscribe([] { Release(); });
    complete_ = tutorialScreen->OnClickButton.Subscribe([this] { Complete(); });
    // Removed from within the signal's own call, so the event has to allow a handler to go while
    // it is being invoked. Without this, more knives would reopen the message and add further
    // button handlers.
    Game().tutorialActions.OnKnivesTaken.Unsubscribe(taken_);
}

void TakeKnivesTutorialStep::OnComplete() {
    // No screen means Show never ran, so neither button handle was set.
    if (!tutorialScreen) return;
    tutorialScreen->OnClickButton.Unsubscribe(release_);
    tutorialScreen->OnClickButton.Unsubscribe(complete_);
}

}  // namespace Source::Scripts::Tutorial
