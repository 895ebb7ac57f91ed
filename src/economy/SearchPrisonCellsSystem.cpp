#include "economy/SearchPrisonCellsSystem.h"

#include "actors/PlayerComponent.h"
#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Source::Scripts::Systems {

using Components::PrisonCellComponent;

void SearchPrisonCellsSystem::OnInit() {
    StartSpawnLoot();
    // A player who has bought a cell loots; the fill above already ran, so a saved record
    // with looting off starts with empty cells all the same.
    for (PrisonCellComponent* cell : game->prisonCells) {
        if (cell->NeedBuy() && player->cellsData.GetCell(cell->UnlockComponent()->Type()).isUnlocked) {
            player->canSpawnNewLootInCells = true;
            break;
        }
    }
}

void SearchPrisonCellsSystem::StartSpawnLoot() {
    for (PrisonCellComponent* cell : game->prisonCells) cell->SpawnNewItems();
    Corvane::CollisionListener* interact = game->playerComponent->InteractListener();
    subscriptions += interact->TriggerEnterEvent.Subscribe(this, &SearchPrisonCellsSystem::ActivateCellLooting);
    subscriptions += interact->TriggerExitEvent.Subscribe(this, &SearchPrisonCellsSystem::DeactivateCellLooting);
}

void SearchPrisonCellsSystem::OnUpdate() {
    const float dt = GetEngine().GetTime().Delta();
    for (PrisonCellComponent* cell : game->prisonCells) {
        if (cell->TimeToSpawnItems() > 0.0f) {
            cell->TimeToSpawnItems(cell->TimeToSpawnItems() - dt);
            cell->UpdateTimer();
        } else if (cell->NeedSpawn()) {
            // Run out (exactly 0 included, as whole frames of 1/64 s land there), or a fill
            // still waiting for items.
            cell->SpawnNewItems();
        }
    }
}

void SearchPrisonCellsSystem::ActivateCellLooting(platform::SceneNode& other) {
    if (game->currentPrisonCell) return;  // entering a second cell changes nothing
    if (auto* cell = other.Object().GetComponent<PrisonCellComponent>()) game->currentPrisonCell = cell;
}

void SearchPrisonCellsSystem::DeactivateCellLooting(platform::SceneNode& other) {
    PrisonCellComponent* cell = game->currentPrisonCell;
    if (!cell || &other.Object() != &cell->Object()) return;
    cell->ClearItemsInCell(spawnCellTime);
    game->currentPrisonCell = nullptr;
}

}  // namespace Source::Scripts::Systems
