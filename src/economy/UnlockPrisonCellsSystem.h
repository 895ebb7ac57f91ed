// Buying prison cells: dollars flow from the player into a cell's unlock point in slices, one
// flying coin each, once the player stands still there. A paid cell opens, and every cell
// bought makes the remaining ones dearer (the start price times one more than those bought).
#pragma once

#include <vector>

#include "economy/UnlockPointsSystem.h"
#include "model/ComponentsForward.h"
#include "model/Enums.h"

namespace Source::Scripts::Systems {

class UnlockPrisonCellsSystem : public UnlockPointsSystem<Components::CellUnlockComponent> {
public:
    int startPrice = 20;  // price of a cell while none is bought [Units: $] [Limit: >= 1]
    std::vector<Components::PrisonCellComponent*> prisonCellComponents;  // the cells to buy

    UnlockPrisonCellsSystem() : UnlockPointsSystem(0.1f) {}

    void OnInit() override;
    // 1 + the cells bought so far; the current price is startPrice times it.
    int GetPriceModifier() const;
    int CurrentPrice() const { return startPrice * GetPriceModifier(); }
    void CheckUnlock(Components::CellUnlockComponent& point) override;

protected:
    int& Paid(const Components::CellUnlockComponent& point) override;
    int Price(const Components::CellUnlockComponent&) const override { return CurrentPrice(); }
    // Coins flow only to a player standing still, however long that takes.
    std::function<bool()> Ready() const override;

private:
    // The purchase itself: the record, the count, the save, the analytics and the tutorial.
    void Buy(Scripts::CellType type);
    // Every buyable cell's point and price; the doors of unbought cells lock, and of the
    // bought ones only the one just bought (if any) opens: another may be refilling.
    void ShowBuyStatus(const Components::CellUnlockComponent* justBought);
};

}  // namespace Source::Scripts::Systems
