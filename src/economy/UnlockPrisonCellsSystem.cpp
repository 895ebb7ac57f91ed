#include "economy/UnlockPrisonCellsSystem.h"

#include <string>

#include "actors/PlayerComponent.h"
#include "economy/CellUnlockComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/PrisonCellComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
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
    for (PrisonCellComponent* cell : prisonCellComponents) {
        const Cell& record = player->cellsData.GetCell(cell->UnlockComponent()->Type());
        if (record.isUnlocked || record.currentDollars < CurrentPrice()) continue;
        player->canSpawnNewLootInCells = true;  // as for any cell bought before this start
        Buy(cell->UnlockComponent()->Type());
    }
    const int price = CurrentPrice();
    for (PrisonCellComponent* cell : game->prisonCells) {
        if (!cell->NeedBuy()) {
            cell->SetBuyStatus(0, 0, true);
            continue;
        }
        const Cell& record = player->cellsData.GetCell(cell->UnlockComponent()->Type());
        cell->SetBuyStatus(record.currentDollars, price, record.isUnlocked);
    }
    Corvane::CollisionListener* touch = game->playerComponent->InteractListener();
    subscriptions += touch->TriggerEnterEvent.Subscribe(this, &UnlockPrisonCellsSystem::EnterZone);
    subscriptions += touch->TriggerExitEvent.Subscribe(this, &UnlockPrisonCellsSystem::ExitZone);
}

int UnlockPrisonCellsSystem::GetPriceModifier() const {
    int bought = 0;
    for (const PrisonCellComponent* cell : prisonCellComponents)
        if (player->cellsData.GetCell(cell->UnlockComponent()->Type()).isUnlocked) ++bought;
    return 1 + bought;
}

void UnlockPrisonCellsSystem::EnterZone(platform::SceneNode& other) {
    auto* point = other.Object().GetComponent<CellUnlockComponent>();
    if (!point || player->DollarsAmount() <= 0) return;
    canSpendDollars = true;
    payments_.Start(*this, point, [this, point] { return SpendDollarsRoutine(*point); });
}

void UnlockPrisonCellsSystem::ExitZone(platform::SceneNode& other) {
    if (other.Object().GetComponent<CellUnlockComponent>()) canSpendDollars = false;
}

platform::Routine UnlockPrisonCellsSystem::SpendDollarsRoutine(CellUnlockComponent& point) {
    // Coins flow only to a player standing still, however long that takes.
    const platform::PhysicsBody* body = game->playerComponent->Body();
    int& paid = player->cellsData.GetCell(point.Type()).currentDollars;
    return Extensions::SlicedPayment::Pay(
        {*player, paid, canSpendDollars, [this, &point] { Spend(point); },
         [body] { return !body || body->Speed() < kStillSpeed; }},
        {CurrentPrice(), spendModifier, minimumDollarsCreated, countDollarsToCreate});
}

void UnlockPrisonCellsSystem::Spend(CellUnlockComponent& point) {
    const glm::vec3 from = game->playerComponent->Node().Position();
    const glm::vec3 to = point.MoneyPos() ? point.MoneyPos()->Position() : point.Node().Position();
    using Extensions::FlyAnimationExtension;
    FlyAnimationExtension::FlyAnimationFrom(
        Object(), LootType::Money, from, to, FlyAnimationExtension::kFlightSeconds, [this, &point] {
            platform::PlaySound(GetEngine(), "coin");
            point.SetCount(player->cellsData.GetCell(point.Type()).currentDollars, CurrentPrice());
            CheckUnlock(point);
            Corvane::Bootstrap::SaveGame();
        });
}

void UnlockPrisonCellsSystem::CheckUnlock(CellUnlockComponent& point) {
    const Cell& record = player->cellsData.GetCell(point.Type());
    if (record.currentDollars < CurrentPrice()) return;
    const bool buying = !record.isUnlocked;
    if (buying) Buy(point.Type());
    // After the tutorial's signal, whose first-purchase fill turns looting on: the bought
    // cell opens and the cells not bought yet stay locked.
    ShowBuyStatus(buying ? &point : nullptr);
}

void UnlockPrisonCellsSystem::Buy(CellType type) {
    player->cellsData.Unlock(type);
    ++player->cellsUnlocked;
    Corvane::Bootstrap::SaveGame();
    GameData::Event("unlock_prisoncell_" + std::to_string(player->cellsUnlocked));
    platform::PlaySound(GetEngine(), "unlock");
    game->tutorialActions.CellUnlocked();
}

void UnlockPrisonCellsSystem::ShowBuyStatus(const CellUnlockComponent* justBought) {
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
