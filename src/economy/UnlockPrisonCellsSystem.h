// Buying prison cells: dollars flow from the player into a cell's unlock point in slices, one
// flying coin each, once the player stands still there. A paid cell opens, and every cell
// bought makes the remaining ones dearer (the start price times one more than those bought).
#pragma once

#include <vector>

#include "economy/SlicedPayment.h"
#include "framework/GameSystem.h"
#include "model/Enums.h"
#include "platform/Routine.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Components {
class CellUnlockComponent;
class PrisonCellComponent;
}  // namespace Source::Scripts::Components

namespace Source::Scripts::Systems {

class UnlockPrisonCellsSystem : public Corvane::GameSystem {
public:
    int startPrice = 20;            // price of a cell while none is bought [Units: $] [Limit: >= 1]
    float spendModifier = 0.1f;     // share of the price paid per slice [Limit: startPrice x it >= 1]
    int countDollarsToCreate = 3;   // extra coins of a closing burst [Limit: >= 0]
    int minimumDollarsCreated = 5;  // a burst plays only after fewer slices than this [Limit: >= 0]
    std::vector<Components::PrisonCellComponent*> prisonCellComponents;  // the cells to buy
    bool canSpendDollars = false;

    void OnInit() override;
    // 1 + the cells bought so far; the current price is startPrice times it.
    int GetPriceModifier() const;
    int CurrentPrice() const { return startPrice * GetPriceModifier(); }
    void EnterZone(platform::SceneNode& other);
    void ExitZone(platform::SceneNode& other);
    platform::Routine SpendDollarsRoutine(Components::CellUnlockComponent& point);
    void Spend(Components::CellUnlockComponent& point);
    void CheckUnlock(Components::CellUnlockComponent& point);

private:
    // The purchase itself: the record, the count, the save, the analytics and the tutorial.
    void Buy(Scripts::CellType type);
    // Every buyable cell's point and price; the doors of unbought cells lock, and of the
    // bought ones only the one just bought (if any) opens: another may be refilling.
    void ShowBuyStatus(const Components::CellUnlockComponent* justBought);

    Extensions::SlicedPayment::PerPoint payments_;
};

}  // namespace Source::Scripts::Systems
