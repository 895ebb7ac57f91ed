#include "economy/UnlockPrisonCellsSystem.h"

#include <string>

#include "actors/PlayerComponent.h"
#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
using Components::CellUnlockComponent;
using Components::PrisonCellComponent;

constexpr float kStillSpeed = 0.02f;  // below it the player counts as standing [Units: m/s]
}  // namespace

void UnlockPrisonCellsSystem::OnInit() {
    prisonCellComponents.clear();
    for (PrisonCellComponent* cell : game->prisonCells)
        if (cell->NeedBuy()) prisonCellComponents.push_back(cell);
    // A cell paid in full whose last coin never landed (the game ended first) is bought now.
    // It turns looting on as any cell bought before this start does; the start's fill ran
    // before, with looting off, so the cells are filled here, before their doors are set.
    bool bought = false;
    for (PrisonCellComponent* cell : prisonCellComponents) {
        const Cell& record = player->cellsData.GetCell(cell->UnlockComponent()->Type());
        if (record.isUnlocked || record.currentDollars < CurrentPrice()) continue;
        player->canSpawnNewLootInCells = true;
        Buy(cell->UnlockComponent()->Type());
        bought = true;
    }
    if (bought)
        for (PrisonCellComponent* cell : game->prisonCells) cell->SpawnIfEmpty();
    const int price = CurrentPrice();
    for (PrisonCellComponent* cell : game->prisonCells) {
        if (!cell->NeedBuy()) {
            cell->SetBuyStatus(0, 0, true);
            continue;
        }
        const Cell& record = player->cellsData.GetCell(cell->UnlockComponent()->Type());
        cell->SetBuyStatus(record.currentDollars, price, record.isUnlocked);
    }
    ListenToPlayer();
}

int UnlockPrisonCellsSystem::GetPriceModifier() const {
    int bought = 0;
    // Counts buyable cells only, so the free ones do not raise the price. With two bought the
    // modifier is 3, and a start price of 20 gives 60. It needs the list OnInit fills.
    for (const PrisonCellComponent* cell : prisonCellComponents)
        if (player->cellsData.GetCell(cell->UnlockComponent()->Type()).isUnlocked) ++bought;
    return 1 + bought;
}

int& UnlockPrisonCellsSystem::Paid(const CellUnlockComponent& point) {
    return player->cellsData.GetCell(point.Type()).currentDollars;
}

std::function<bool()> UnlockPrisonCellsSystem::Ready() const {
    const platform::PhysicsBody* body = game->playerComponent->Body();
    return [body] { return !body || body->Speed() < kStillSpeed; };
}

void UnlockPrisonCellsSystem::CheckUnlock(CellUnlockComponent& point) {
    const Cell& record = player->cellsData.GetCell(point.Type());
    // Also stops the coins that land after a purchase: a cell bought for 20 now faces a price of
    // 40.
    if (record.currentDollars < CurrentPrice()) return;
    const bool buying = !record.isUnlocked;
    if (buying) Buy(point.Type());
    // After the tutorial's signal, whose first-purchase fill turns looting on: the bought
    // cell opens and the cells not bought yet stay locked.
    ShowBuyStatus(buying ? &point : nullptr);
}

void UnlockPrisonCellsSystem::Buy(CellType type) {
    player->cellsData.Unlock(type);
    // Counted before the event, which carries the new number: the first purchase reports
    // unlock_prisoncell_1.
    ++player->cellsUnlocked;
    Corvane::Bootstrap::SaveGame();
    GameData::Event("unlock_prisoncell_" + std::to_string(player->cellsUnlocked));
    platform::PlaySound(GetEngine(), "unlock");
    game->tutorialActions.CellUnlocked();
}

void UnlockPrisonCellsSystem::ShowBuyStatus(const CellUnlockComponent* justBought) {
    // Read after the purchase, so the remaining cells show the new price at once.
    const int price = CurrentPrice();
    for (PrisonCellComponent* cell : prisonCellComponents) {
        const Cell& record = player->cellsData.GetCell(cell->UnlockComponent()->Type());
        if (record.isUnlocked && cell->UnlockComponent() != justBought)
            cell->ShowUnlockPoint(record.currentDollars, price, false);
        else
            cell->SetBuyStatus(record.currentDollars, price, record.isUnlocked);
    }
}

}  // namespace Source::Scripts::Systems
