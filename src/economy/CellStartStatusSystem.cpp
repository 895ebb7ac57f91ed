/*
 * Sets the opening state of the prison cells in two passes: the first counts the bought ones, and
 * the second needs that total to price the rest.
 */
#include "economy/CellStartStatusSystem.h"

#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "model/GameData.h"
#include "model/PlayerData.h"

namespace Source::Scripts::Systems {

void CellStartStatusSystem::OnInit() {
    int bought = 0;
    for (Components::PrisonCellComponent* cell : game->prisonCells)
        if (cell->NeedBuy() && player->cellsData.GetCell(cell->UnlockComponent()->Type()).isUnlocked) ++bought;
    // The same price goes to each unbought cell: with startPrice 20 and two cells bought it is 20
    // * 3 = 60.
    const int price = startPrice * (1 + bought);
    for (Components::PrisonCellComponent* cell : game->prisonCells) {
        if (!cell->NeedBuy()) {
            // Free cells are opened without looking up a record.
            cell->SetBuyStatus(0, 0, true);
            continue;
        }
        const Cell& record = player->cellsData.GetCell(cell->UnlockComponent()->Type());
        cell->SetBuyStatus(record.currentDollars, price, record.isUnlocked);
    }
}

}  // namespace Source::Scripts::Systems
