/*
 * Takes prison cells through filling, leaving, countdown and refill, and checks the items, the
 * door and the loot pool at each stage. Cells are added before StartSystems, because its start
 * fill runs over the cells known by then. After that the tests act by direct calls on a cell, by
 * trigger calls on the player's side or by SpawnLoot events. Cell fills and SpawnLoot requests
 * draw on the same game.lootPool, so the pool size given to StartSystems decides when one of them
 * goes short. Tests that wait for a refill step with Tick, which also runs the cell search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "economy/CellFixture.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/UnlockPrisonCellsSystem.h"
#include "model/InteractionEventBus.h"
#include "platform/Log.h"

using namespace Source::Scripts;
using Components::ItemComponent;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
using Systems::Event_System::SpawnLootEventData;

namespace {

struct CellTest : test::CellFixture {
    // Compares pointers and says nothing about whether the item is visible: an item that has just
    // been cleared from a cell is back in the pool while its object is still active and shrinking.
    bool InPool(const ItemComponent* item) const {
        return std::find(game.lootPool.begin(), game.lootPool.end(), item) != game.lootPool.end();
    }
};

}  // namespace

TEST_F(CellTest, WithLootingOffAFillPlacesNothingAndLeavingOnlyAnnouncesIt) {
    platform::Subscriptions held;
    // The fixture's constructor turns looting on, so this has to come before StartSystems, or the
    // start would already fill the cell.
    player.canSpawnNewLootInCells = false;
    Cell& cell = AddCell("CellA", 0);
    StartSystems();
    // The false does not mean unlock: this call locks the door, and the check after SpawnNewItems
    // relies on it being locked here.
    cell.door->LockDoor(false);
    cell.SpawnNewItems();
    EXPECT_TRUE(cell.lootItems.empty());
    EXPECT_TRUE(cell.door->IsLocked()) << "the door is not touched";
    int exits = 0;
    held += cell.OnPlayerExitCell.Subscribe([&] { ++exits; });
    // With looting off the 15 seconds are not taken over as a countdown; the exit event is the one
    // effect expected.
    cell.ClearItemsInCell(15.0f);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(cell.TimeToSpawnItems(), 0.0f) << "no countdown";
    EXPECT_FALSE(cell.NeedSpawn());
    EXPECT_EQ(cell.door->polices[0]->Node().LocalScale().x, 0.0f);
}

TEST_F(CellTest, AFillPassesAgainUntilAnItemLiesInTheCellAndOnlyThenOpensTheDoor) {
    platform::Subscriptions held;
    Cell& single = AddCell("Single", 0, 1);
    Cell& full = AddCell("Full", 10, 6);
    StartSystems();
    std::size_t itemsWhenOpened = 0;
    // The size is read inside the handler, so the 1 expected below shows that the item is in the
    // cell's list before the event goes out.
    held += single.OnItemsSpawned.Subscribe([&] { itemsWhenOpened = single.lootItems.size(); });
    // With even odds for each pass, 30 fills whose first pass all succeed come up about once in
    // 2^30, a billion runs, so the repeated pass is practically certain to be exercised.
    for (int round = 0; round < 30; ++round) {  // a pass over one point comes up empty half the time
        single.ClearItemsInCell(1.0f);
        single.door->LockDoor(false);
        single.SpawnNewItems();
        ASSERT_EQ(single.lootItems.size(), 1u) << "round " << round;
        EXPECT_EQ(itemsWhenOpened, 1u);
        EXPECT_FALSE(single.door->IsLocked());
        EXPECT_FALSE(single.NeedSpawn());
    }
    for (int round = 0; round < 10; ++round) {
        full.ClearItemsInCell(1.0f);
        full.SpawnNewItems();
        ASSERT_GE(full.lootItems.size(), 1u);
        ASSERT_LE(full.lootItems.size(), 6u) << "a point holds at most one item";
        for (const ItemComponent* item : full.lootItems) {
            // Neighbouring points lie 0.7 apart along x, so a match within 1e-5 cannot confuse two
            // of them.
            const bool onAPoint = std::any_of(full.itemSpawnPositions.begin(), full.itemSpawnPositions.end(),
                                              [&](const platform::SceneNode* p) {
                                                  return glm::distance(p->Position(), item->Node().Position()) < 1e-5f;
                                              });
            EXPECT_TRUE(onAPoint) << "things appear exactly on their point";
            EXPECT_TRUE(item->Object().ActiveSelf());
            EXPECT_EQ(item->LootType(), LootType::Things);
        }
    }
}

TEST_F(CellTest, ACountdownThatRunsOutRefillsOnTheNextFrameEvenLandingExactlyOnZero) {
    // 1/64 is exact in binary, so 15 s takes 15 * 64 = 960 ticks and ends on 0 with no rounding.
    // 0.03 s at 0.02 s leaves about 0.01 after one tick and -0.01 after the second. A refill that
    // waited for a value below zero would miss the first case.
    struct Countdown {
        const char* what;
        float seconds;
        float dt;
    } const cases[] = {
        {"15 s at 1/64 s lands exactly on 0", 15.0f, 1.0f / 64},
        {"0.03 s at 0.02 s goes below 0", 0.03f, 0.02f},
    };
    Cell& cell = AddCell("CellA", 0);
    StartSystems();
    for (const Countdown& c : cases) {
        SCOPED_TRACE(c.what);
        cell.ClearItemsInCell(c.seconds);
        int frames = 0;
        // The loop ends right after the tick that used up the time, so the next Tick is the one
        // that must refill. The cap of 5000 is well above the 960 ticks needed and turns a stuck
        // countdown into a failure instead of a hang.
        while (cell.TimeToSpawnItems() > 0.0f && frames < 5000) {
            Tick(c.dt);
            ++frames;
        }
        EXPECT_EQ(cell.door->timerText->Text(), "0s");
        EXPECT_TRUE(cell.lootItems.empty()) << "not in the frame whose subtraction ran it out";
        EXPECT_TRUE(cell.door->IsLocked());
        Tick(c.dt);
        EXPECT_FALSE(cell.lootItems.empty());
        EXPECT_FALSE(cell.door->IsLocked());
        EXPECT_FALSE(cell.NeedSpawn());
        for (int i = 0; i < 3; ++i) Tick(c.dt);
        EXPECT_FALSE(cell.NeedSpawn()) << "filled once";
    }
}

TEST_F(CellTest, AFillThatFindsThePoolEmptyStaysPendingAndFillsOnceItemsComeBack) {
    Cell& first = AddCell("CellA", 0);
    Cell& second = AddCell("CellB", 10);
    // With one item in the pool, the cell added first takes it and the second is left with a
    // pending fill.
    StartSystems(1);
    ASSERT_EQ(first.lootItems.size(), 1u) << "the only item";
    EXPECT_TRUE(second.lootItems.empty());
    EXPECT_TRUE(second.NeedSpawn()) << "the start's fill waits for items";
    // Clearing hands the item back at once. The first cell now has 15 s to wait, so it does not
    // compete with the second for the item on the next tick.
    first.ClearItemsInCell(15.0f);
    Tick();
    ASSERT_EQ(second.lootItems.size(), 1u) << "the item came back: the waiting fill takes it";
    EXPECT_FALSE(second.door->IsLocked());
    EXPECT_FALSE(second.NeedSpawn());

    // A refill that comes due while every item is out waits too, with its door locked.
    ItemComponent& taken = *second.lootItems.front();
    // The reference to the item is taken before this call, which empties lootItems. The event that
    // follows takes the same item straight out of the pool, and the ten ticks of 0.02 s outlast
    // the 0.05 s countdown.
    second.ClearItemsInCell(0.05f);
    const SpawnLootEventData drop({0, 0, 0}, LootType::Money, 1, false, false, nullptr);
    InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &drop);
    ASSERT_TRUE(game.lootPool.empty());
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_TRUE(second.lootItems.empty());
    EXPECT_TRUE(second.door->IsLocked());
    EXPECT_TRUE(second.NeedSpawn());
    // Flying the item to the player ends with it back in the pool, which lets the waiting fill go
    // ahead within the next ten ticks.
    Extensions::FlyAnimationExtension::FlyAnimationToPlayer(character->Object(), taken, character->Object(), 0.1f);
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(second.lootItems.size(), 1u);
    EXPECT_FALSE(second.door->IsLocked());
    EXPECT_FALSE(second.NeedSpawn());
}

TEST_F(CellTest, LeavingPutsTheItemsBackInThePoolAtOnceWhileTheyShrinkForASecond) {
    Cell& cell = AddCell("CellA", 0);
    StartSystems();
    // Passing the cell as the last argument adds the two items to its list. With at least one from
    // the start's fill, that makes three or more.
    const SpawnLootEventData extra({0, 0, 20}, LootType::Things, 2, false, false, &cell);
    InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &extra);
    // A copy, because ClearItemsInCell empties the cell's own list and the items are still
    // examined afterwards.
    const std::vector<ItemComponent*> lying = cell.lootItems;
    ASSERT_GE(lying.size(), 3u);
    Frames(60);  // grown in
    cell.ClearItemsInCell(15.0f);
    EXPECT_TRUE(cell.lootItems.empty());
    EXPECT_TRUE(cell.door->IsLocked());
    EXPECT_EQ(cell.TimeToSpawnItems(), 15.0f);
    EXPECT_TRUE(cell.NeedSpawn());
    for (const ItemComponent* item : lying) {
        EXPECT_TRUE(InPool(item));
        EXPECT_TRUE(item->Object().ActiveSelf()) << "still shrinking";
    }
    // Someone takes the oldest idle items while these shrink: the first taken stays theirs.
    const std::size_t idleBefore = game.lootPool.size() - lying.size();
    // The pool gives from its front, and the cleared items went in at the back. If 6 of 40 were
    // lying, 34 older ones come first, so a request for 35 takes those and lying.front(). The last
    // one, lying.back(), stays idle and finishes its shrink.
    const SpawnLootEventData drop({0, 0, 0}, LootType::Money, static_cast<int>(idleBefore) + 1, false, false, nullptr);
    InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &drop);
    Frames(25);
    EXPECT_GT(lying.back()->Node().LocalScale().x, 0.0f);
    EXPECT_TRUE(lying.back()->Object().ActiveSelf());
    Frames(26);
    EXPECT_FALSE(lying.back()->Object().ActiveSelf()) << "gone after 1 s";
    EXPECT_TRUE(lying.front()->Object().ActiveSelf()) << "an item taken again keeps its new life";
    EXPECT_FLOAT_EQ(lying.front()->Node().LocalScale().x, 1.0f);
}

TEST_F(CellTest, AnItemTakenAgainWhileItShrinksEndsAsItsNewUseLeavesIt) {
    struct Use {
        const char* what;
        // Takes the item out of the pool in one particular way and returns it, so that the test
        // can confirm it got the very item that is shrinking.
        std::function<ItemComponent*()> take;
        float scale;  // where the new use leaves it
    } const uses[] = {
        {"a kept flight (a production line's things)",
         [this] {
             return Extensions::FlyAnimationExtension::FlyAnimationFromWithReturn(character->Object(), LootType::Things,
                                                                                  {0, 0, 0}, {5, 0, 0}, 0.5f);
         },
         0.25f},
        {"a spawn request",
         [this] {
             // The event returns nothing, so the item it is about to take is read from the front
             // of the pool beforehand.
             ItemComponent* next = game.lootPool.front();
             const SpawnLootEventData drop({0, 0, 0}, LootType::Money, 1, false, false, nullptr);
             InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &drop);
             return next;
         },
         1.0f},
    };
    Cell& cell = AddCell("CellA", 0, 1);
    StartSystems(1);  // the cell's item is the only one: taking from the pool takes it
    for (const Use& use : uses) {
        SCOPED_TRACE(use.what);
        // In the first round the start has already filled the cell and emptied the pool, so there
        // is nothing to add. In the second round this takes the item pushed back at the end of the
        // first.
        cell.SpawnNewItems();
        ASSERT_EQ(cell.lootItems.size(), 1u);
        ItemComponent* item = cell.lootItems.front();
        Frames(60);
        cell.ClearItemsInCell(15.0f);
        Frames(15);  // shrinking
        ASSERT_EQ(use.take(), item);
        // If the old shrink were still running, it would by now have scaled the item to zero and
        // switched it off, whatever the new use had set.
        Frames(90);  // well past the end of the shrink
        EXPECT_FLOAT_EQ(item->Node().LocalScale().x, use.scale);
        EXPECT_TRUE(item->Object().ActiveSelf());
        item->Object().SetActive(false);  // idle again for the next use
        // Both uses leave the item outside the pool, and without this the next round's fill would
        // find nothing to place.
        game.lootPool.push_back(item);
    }
}

TEST_F(CellTest, EnteringASecondCellKeepsTheFirstAndOnlyLeavingTheFirstEmptiesIt) {
    Cell& a = AddCell("CellA", 0);
    Cell& b = AddCell("CellB", 10);
    StartSystems();
    auto& corridor = scene.CreateObject("Corridor");
    // An object without a cell must not become the current cell.
    interact->OnTriggerEnter(corridor.Node());
    EXPECT_EQ(game.currentPrisonCell, nullptr);
    interact->OnTriggerEnter(a.Node());
    interact->OnTriggerEnter(b.Node());
    EXPECT_EQ(game.currentPrisonCell, &a);
    // Only the exit from the current cell counts, so B keeps its items and its open door here.
    interact->OnTriggerExit(b.Node());
    EXPECT_EQ(game.currentPrisonCell, &a);
    EXPECT_FALSE(b.lootItems.empty()) << "leaving B while A is current does nothing";
    EXPECT_FALSE(b.door->IsLocked());
    interact->OnTriggerExit(a.Node());
    EXPECT_EQ(game.currentPrisonCell, nullptr);
    EXPECT_TRUE(a.lootItems.empty());
    // The countdown equals the spawnCellTime that StartSystems sets on the cell search.
    EXPECT_EQ(a.TimeToSpawnItems(), 15.0f);
}

TEST_F(CellTest, RequestedLootWithAnOffsetStartsHighAboveThePointAndFallsAndAnEmptyPoolDropsTheRest) {
    StartSystems(30);
    std::vector<std::string> lines;
    // Copies the text into a string, since a string_view need not stay valid after the callback.
    auto sub = platform::DebugLog().LineWritten.Subscribe([&](std::string_view l) { lines.emplace_back(l); });
    const glm::vec3 at{3, 0, 4};
    const SpawnLootEventData drop(at, LootType::Money, 20, 7, true, true, nullptr);
    InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &drop);
    ASSERT_EQ(game.lootPool.size(), 10u);
    std::vector<ItemComponent*> dropped;
    // The pooled items are children of the loot system's node, and the active ones among them are
    // those just placed: 20 of 30, with 10 left idle.
    for (int i = 0; i < loot->Node().ChildCount(); ++i)
        if (auto* item = loot->Node().GetChild(i).Object().GetComponent<ItemComponent>(); item->Object().ActiveSelf())
            dropped.push_back(item);
    ASSERT_EQ(dropped.size(), 20u);
    for (const ItemComponent* item : dropped) {
        const glm::vec3 d = item->Node().Position() - at;
        EXPECT_LE(std::abs(d.x), 0.5f);
        EXPECT_LE(std::abs(d.z), 0.5f);
        EXPECT_GE(d.y, 2.5f);
        EXPECT_LE(d.y, 3.0f);
        EXPECT_FALSE(item->rb->IsKinematic()) << "it falls";
        EXPECT_EQ(item->Reward(), 7);
        EXPECT_TRUE(item->CanCollectEverywhere());
        EXPECT_NEAR(glm::length(item->Node().Up() - glm::vec3(0, 1, 0)), 0.0f, 1e-5f) << "turned about y only";
    }
    const float startY = dropped[0]->Node().Position().y;
    Frames(25);
    EXPECT_LT(dropped[0]->Node().Position().y, startY - 0.5f);

    // 15 are asked for and 10 are left, so 10 are placed and the log names the remaining 5.
    const SpawnLootEventData more(at, LootType::Things, 15, false, false, nullptr);
    InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &more);
    EXPECT_TRUE(game.lootPool.empty());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "LOOT: the loot pool is empty: 5 requested items are not placed"),
              lines.end());
    sub.Reset();
}

TEST_F(CellTest, AHitRewardThatFindsThePoolEmptyIsPaidAtOnce) {
    StartSystems(30);
    while (!game.lootPool.empty()) game.lootPool.pop_front();  // a big delivery took every item
    struct Case {
        LootType type;
        // The last two are the player's running totals after the case, not what the case adds.
        // Money pays 2 * 7 = 14 dollars; the things case then adds 2 * 1 = 2 things and leaves the
        // 14 dollars, so the order of the cases matters.
        int amount, reward, dollars, things;
    };
    for (const Case& c : {Case{LootType::Money, 2, 7, 14, 0}, Case{LootType::Things, 2, 1, 14, 2}}) {
        // Both flags are true here, unlike the request in the test above whose shortfall is logged
        // as not placed.
        const SpawnLootEventData drop({3, 0, 4}, c.type, c.amount, c.reward, true, true, nullptr);
        InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &drop);
        EXPECT_EQ(player.DollarsAmount(), c.dollars) << ToString(c.type);
        EXPECT_EQ(player.ThingsAmount(), c.things) << ToString(c.type);
    }
}

TEST_F(CellTest, TheStartFillsFirstThenLootsForABoughtCellAndPutsEveryCellInItsBoughtState) {
    // Undoes the fixture's setting, so that finding it true after StartSystems proves the start
    // turned it on. The purchases below also have to be in place before the systems start.
    player.canSpawnNewLootInCells = false;
    player.cellsData.Unlock(CellType::Cell2);
    player.cellsData.GetCell(CellType::Cell1).currentDollars = 15;
    Cell& free = AddCell("CellA", 0);
    Cell& unbought = AddCell("Cell1", 10, 6, true, CellType::Cell1);
    Cell& bought = AddCell("Cell2", 20, 6, true, CellType::Cell2);
    StartSystems();
    EXPECT_TRUE(player.canSpawnNewLootInCells) << "a bought cell turns looting on";
    for (const Cell* c : game.prisonCells) EXPECT_TRUE(c->lootItems.empty()) << "but only after the start's fill";

    auto& status = scene.CreateObject("UnlockPrisonCellsSystem").AddComponent<Systems::UnlockPrisonCellsSystem>();
    status.startPrice = 20;
    Inject(status);
    status.OnInit();
    Frames(30);
    EXPECT_FALSE(free.door->IsLocked());
    EXPECT_FALSE(free.unlockComponent->Object().ActiveSelf());
    EXPECT_FALSE(bought.door->IsLocked());
    EXPECT_FALSE(bought.unlockComponent->Object().ActiveSelf());
    EXPECT_TRUE(unbought.door->IsLocked());
    EXPECT_TRUE(unbought.door->doorColl->Enabled());
    EXPECT_EQ(unbought.door->polices[0]->Node().LocalScale().x, 0.0f) << "no guards at an unbought cell";
    EXPECT_TRUE(unbought.unlockComponent->Object().ActiveSelf());
    // 15 is the sum already paid towards Cell1, and 40 is the startPrice of 20 doubled for the one
    // bought cell, Cell2.
    EXPECT_EQ(unbought.unlockComponent->countText->Text(), "15/40") << "one cell bought: the price doubled";
}
