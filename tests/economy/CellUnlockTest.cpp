/*
 * Tests buying locked prison cells by standing in their payment zones. A test sets the balance and
 * the saved cell records, adds its cells and then calls Start, so that the system finds that state
 * when it initialises. Enter and Leave call the zone handlers directly, and Frames lets payment
 * slices, coin flights and the purchase play out. Results are read from the balance, the cell's
 * record, its door and its label, which shows paid/price.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/CellFixture.h"
#include "economy/UnlockPrisonCellsSystem.h"

using namespace Source::Scripts;

namespace {

struct CellUnlockTest : test::CellFixture {
    Systems::UnlockPrisonCellsSystem* system = nullptr;
    int signals = 0;

    // Subscribed before Start, so a signal raised during initialisation would be counted too.
    CellUnlockTest() {
        listening += game.tutorialActions.OnCellUnlocked.Subscribe([this] { ++signals; });
    }

    // The price settings and the injection must be in place before OnInit, because a label read
    // straight after Start already shows a price.
    void Start(int startPrice = 20, int poolSize = 40) {
        StartSystems(poolSize);
        system = &scene.CreateObject("UnlockPrisonCellsSystem").AddComponent<Systems::UnlockPrisonCellsSystem>();
        system->startPrice = startPrice;
        // A slice is a tenth of the price: 2 at a price of 20, 4 at 40.
        system->spendModifier = 0.1f;
        Inject(*system);
        system->OnInit();
    }
    void Enter(Cell& cell) { system->EnterZone(cell.unlockComponent->Node()); }
    void Leave(Cell& cell) { system->ExitZone(cell.unlockComponent->Node()); }
    static std::string Label(const Cell& cell) { return cell.unlockComponent->countText->Text(); }
};

// What may happen while a short last slice's burst of coins is in the air.
struct DuringTheBurst {
    const char* what;
    bool leaveAndComeBack;
    int fineTo;  // the balance a respawn fine leaves, or -1 for none
    int paid;    // the record at the end
};

}  // namespace

TEST_F(CellUnlockTest, APlayerOnTheMovePaysNothingUntilStandingStill) {
    player.DollarsAmount(100);
    Cell& cell = AddCell("Cell1", 0, 6, true, CellType::Cell1);
    Start();
    Enter(cell);
    for (int i = 0; i < 30; ++i) {
        // Set again before each frame, so that the player still counts as moving whatever the
        // physics step does to the velocity.
        character->Body()->Velocity({2, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(player.DollarsAmount(), 100);
    EXPECT_EQ(player.cellsData.GetCell(CellType::Cell1).currentDollars, 0);

    character->Body()->Velocity({0, 0, 0});
    // Enter is not called again: the entry made while moving is still in force, and the payment
    // starts once the player stops.
    Frames(60);
    EXPECT_EQ(player.DollarsAmount(), 80);
    EXPECT_TRUE(player.cellsData.GetCell(CellType::Cell1).isUnlocked);
}

TEST_F(CellUnlockTest, ABuyCountsPurchasesRaisesTheOtherPricesAndRelocksTheUnboughtCells) {
    platform::Subscriptions held;
    player.DollarsAmount(100);
    player.cellsData.Unlock(CellType::Cell2);
    // The price factor is the number of bought records plus one. One bought record gives 2, so a
    // cell costs 20 * 2 = 40; the purchase counter, also 2, would give 3 if it were used that way.
    // The counter only names the analytics event.
    player.cellsUnlocked = 2;
    player.cellsData.GetCell(CellType::Cell3).currentDollars = 15;
    Cell& buying = AddCell("Cell1", 0, 6, true, CellType::Cell1);
    Cell& bought = AddCell("Cell2", 10, 6, true, CellType::Cell2);
    Cell& partial = AddCell("Cell3", 20, 6, true, CellType::Cell3);
    Start();
    EXPECT_EQ(system->GetPriceModifier(), 2);
    EXPECT_EQ(Label(partial), "15/40");
    // The first purchase's tutorial fill unlocks every filled door; the buy must lock them again.
    held += game.tutorialActions.OnCellUnlocked.Subscribe([&] { partial.door->UnlockDoor(); });

    Enter(buying);
    Frames(60);
    EXPECT_EQ(player.DollarsAmount(), 60) << "ten slices of 4, no burst";
    EXPECT_EQ(player.cellsUnlocked, 3);
    EXPECT_EQ(analytics, (std::vector<std::string>{"unlock_prisoncell_3"})) << "counts purchases, not cell types";
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(buying.door->IsLocked());
    EXPECT_FALSE(buying.unlockComponent->Object().ActiveSelf());
    EXPECT_EQ(Label(buying), "40/60") << "coins landing after the buy see the higher price, nothing more";
    EXPECT_FALSE(bought.door->IsLocked());
    // The handler above opened this door during the signal, so finding it locked shows that the
    // relocking comes after the signal.
    EXPECT_TRUE(partial.door->IsLocked());
    EXPECT_EQ(Label(partial), "15/60");

    Enter(partial);
    Frames(60);
    // The price of 60 less the 15 already paid leaves 45 to pay, and 60 - 45 = 15.
    EXPECT_EQ(player.DollarsAmount(), 15) << "the partial payment counts towards the new price";
    EXPECT_EQ(analytics.back(), "unlock_prisoncell_4");
}

TEST_F(CellUnlockTest, RunningOutOfDollarsKeepsThePartialPaymentAndEnteringBrokeStartsNothing) {
    // With slices of 2, a balance of 7 pays three full slices and then a short one of 1.
    player.DollarsAmount(7);
    Cell& cell = AddCell("Cell1", 0, 6, true, CellType::Cell1);
    Start();
    Enter(cell);
    Frames(60);
    EXPECT_EQ(player.DollarsAmount(), 0);
    EXPECT_EQ(player.cellsData.GetCell(CellType::Cell1).currentDollars, 7);
    EXPECT_EQ(Label(cell), "7/20");
    EXPECT_TRUE(cell.door->IsLocked());
    Enter(cell);
    EXPECT_FALSE(system->canSpendDollars) << "no dollars, no routine";
}

// The cases share one cell and one record, so record and balance are reset at the top of the loop.
// They pay at most 3 of the 20, which keeps the cell for sale from one case to the next.
TEST_F(CellUnlockTest, OnePointRunsOnePaymentAndASliceNeverPaysMoreThanIsHeld) {
    const DuringTheBurst cases[] = {
        {"leaving and coming back", true, -1, 3},
        {"a fine that takes everything", false, 0, 2},
        {"a fine, then leaving and coming back", true, 0, 2},
    };
    Cell& cell = AddCell("Cell1", 0, 6, true, CellType::Cell1);
    Start();
    ::Cell& record = player.cellsData.GetCell(CellType::Cell1);
    for (const DuringTheBurst& c : cases) {
        SCOPED_TRACE(c.what);
        record.currentDollars = 0;
        player.DollarsAmount(3);
        Enter(cell);
        Frames(2);  // a slice of 2 (steps of 2); the 1 left is below the step: a burst is flying
        // One slice has been paid and the last dollar is still on the balance while its coins fly.
        // This is the moment that the cases disturb.
        ASSERT_EQ(player.DollarsAmount(), 1);
        // A fine down to 0 is a real case, so the check is for "not negative". It takes the last
        // dollar, the burst finds nothing to pay with, and the record stays at 2.
        if (c.fineTo >= 0) player.DollarsAmount(c.fineTo);
        if (c.leaveAndComeBack) {
            Leave(cell);
            Enter(cell);
        }
        // The lowest balance is tracked frame by frame, because a dip below zero that was later
        // made good would not show in the final balance.
        int lowest = player.DollarsAmount();
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            lowest = std::min(lowest, player.DollarsAmount());
        }
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(player.DollarsAmount(), 0);
        EXPECT_EQ(record.currentDollars, c.paid);
        EXPECT_EQ(Label(cell), std::to_string(c.paid) + "/20");
    }
    // On, off and on again before the first slice: still one payment.
    record.currentDollars = 0;
    player.DollarsAmount(3);
    Enter(cell);
    Leave(cell);
    Enter(cell);
    Frames(60);
    EXPECT_EQ(player.DollarsAmount(), 0);
    EXPECT_EQ(record.currentDollars, 3);
    // Off and on again while it pays: the one payment goes on at a slice of 2 a frame.
    record.currentDollars = 0;
    player.DollarsAmount(20);
    Enter(cell);
    Frames(2);
    // One payment adds 3 * 2 = 6 in the three frames below; two side by side would add 12. The
    // balance and the price of 20 leave room for either, so neither limit could hide a doubled
    // payment.
    const int before = record.currentDollars;
    Leave(cell);
    Enter(cell);
    Frames(3);
    EXPECT_EQ(record.currentDollars - before, 3 * 2) << "not two payments side by side";
}

TEST_F(CellUnlockTest, ACellPaidInFullWhoseLastCoinNeverLandedOpensAtStart) {
    player.canSpawnNewLootInCells = false;
    // The record holds the full price of 20 but is not marked as unlocked. No zone is entered in
    // this test, so the purchase has to come from the start itself.
    player.cellsData.GetCell(CellType::Cell1).currentDollars = 20;
    Cell& free = AddCell("Free", -10);
    Cell& paid = AddCell("Cell1", 0, 6, true, CellType::Cell1);
    Cell& next = AddCell("Cell2", 10, 6, true, CellType::Cell2);
    Start();
    // Looting came on with the purchase, after the search's start fill found it off: the
    // purchase fills every cell, and the one still for sale stays locked all the same.
    for (const Cell* cell : {&free, &paid, &next}) EXPECT_FALSE(cell->lootItems.empty()) << cell->Object().Name();
    Frames(30);
    EXPECT_TRUE(player.cellsData.GetCell(CellType::Cell1).isUnlocked);
    EXPECT_EQ(player.cellsUnlocked, 1);
    EXPECT_EQ(analytics, (std::vector<std::string>{"unlock_prisoncell_1"}));
    EXPECT_FALSE(paid.door->IsLocked());
    EXPECT_FALSE(paid.unlockComponent->Object().ActiveSelf());
    EXPECT_TRUE(next.door->IsLocked());
    // The purchase raises the factor from 1 to 2, so the next cell asks 20 * 2 = 40.
    EXPECT_EQ(Label(next), "0/40");
    EXPECT_TRUE(player.canSpawnNewLootInCells) << "a player who has bought a cell loots";
}

TEST_F(CellUnlockTest, BuyingACellOpensOnlyItsOwnDoorNotABoughtOneThatIsRefilling) {
    player.DollarsAmount(100);
    player.cellsData.Unlock(CellType::Cell2);
    player.cellsUnlocked = 1;
    Cell& buying = AddCell("Cell1", 0, 6, true, CellType::Cell1);
    Cell& refilling = AddCell("Cell2", 10, 6, true, CellType::Cell2);
    Start();
    // Stepping in and out of the bought cell starts its refill, which locks its door. The assert
    // below makes sure of that before the buy.
    interact->OnTriggerEnter(refilling.Node());
    interact->OnTriggerExit(refilling.Node());
    ASSERT_TRUE(refilling.door->IsLocked());
    Enter(buying);
    Frames(60);
    ASSERT_TRUE(player.cellsData.GetCell(CellType::Cell1).isUnlocked);
    EXPECT_FALSE(buying.door->IsLocked());
    EXPECT_TRUE(refilling.door->IsLocked()) << "it opens when its countdown ends";
    // The cell still waits for its loot, so the countdown has not ended within these frames and
    // the door has had no reason to open.
    EXPECT_TRUE(refilling.NeedSpawn());
}

TEST_F(CellUnlockTest, AFillThatWaitedForItemsKeepsACellForSaleLocked) {
    Cell& free = AddCell("CellA", 0);
    Cell& forSale = AddCell("Cell1", 10, 6, true, CellType::Cell1);
    Start(20, 1);  // the free cell takes the only item; the other's fill waits
    ASSERT_TRUE(forSale.NeedSpawn());
    ASSERT_TRUE(forSale.door->IsLocked());
    // Clearing the free cell releases the only item, and the next Tick gives it to the waiting
    // fill. That late fill must leave the door as it was.
    free.ClearItemsInCell(15.0f);
    Tick();
    ASSERT_EQ(forSale.lootItems.size(), 1u);
    EXPECT_TRUE(forSale.door->IsLocked()) << "it is not bought";
    EXPECT_TRUE(forSale.unlockComponent->Object().ActiveSelf());
}
