/*
 * Tests what a touch on loot does: which items are collected, when the amount is credited and
 * where it tops out. The tests pass an item's node straight to Loot instead of moving a body into
 * it, then run frames until the flight to the player lands. The fixture records what is signalled
 * at the touch, so that it can be told apart from the credit that follows later.
 */
#include <gtest/gtest.h>

#include "actors/ActorsFixture.h"
#include "economy/ItemComponent.h"
#include "economy/LootInteractSystem.h"
#include "economy/PrisonCellComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/physics/SphereCollider.h"

using namespace Source::Scripts;
using Components::ItemComponent;

namespace {

struct LootPickUpTest : test::ActorsFixture {
    Systems::LootInteractSystem* system = nullptr;
    int looted = 0;
    std::vector<int> labels;

    LootPickUpTest() {
        game.poolParent = &scene.CreateObject("Pool").Node();
        system = &scene.CreateObject("System").AddComponent<Systems::LootInteractSystem>();
        Inject(*system);
        Frames(1);
        system->OnInit();
        listening += game.tutorialActions.OnItemLooted.Subscribe([this] { ++looted; });
        listening += Systems::Event_System::InteractionEventBus::Subscribe(
            Systems::Event_System::InteractionEventType::PopUp, [this](const auto* e) {
                labels.push_back(dynamic_cast<const Systems::Event_System::PopUpEventData*>(e)->Amount());
            });
    }
    // No models are attached, so SetModel serves here to give the item its loot type. The collider
    // is wired by hand because the tests read its Enabled flag to see whether an item was taken.
    ItemComponent& Item(LootType type, int reward = 0, bool everywhere = false) {
        auto& o = scene.CreateObject("Item");
        auto& item = o.AddComponent<ItemComponent>();
        item.coll = &o.AddComponent<platform::SphereCollider>(0.3f, true);
        item.SetModel(type);
        item.Reward(reward);
        item.CanCollectEverywhere(everywhere);
        return item;
    }
    Components::PrisonCellComponent& Cell(const std::string& name) {
        return scene.CreateObject(name).AddComponent<Components::PrisonCellComponent>();
    }
};

}  // namespace

TEST_F(LootPickUpTest, MoneyIsCollectedAnywhereAndCreditedWhenItLands) {
    ItemComponent& coin = Item(LootType::Money, 7);
    // A coin worth 0 shows that the label does not depend on a positive reward.
    ItemComponent& nothing = Item(LootType::Money, 0);
    system->Loot(coin.Node());
    system->Loot(nothing.Node());
    EXPECT_EQ(labels, (std::vector<int>{7, 0})) << "labels at the touch";
    EXPECT_FALSE(coin.coll->Enabled()) << "cannot be touched twice";
    // The flight ends after frame 25 and by frame 40, which is when the 7 appears.
    Frames(25);
    EXPECT_EQ(player.DollarsAmount(), 0) << "not before the flight ends";
    Frames(15);
    EXPECT_EQ(player.DollarsAmount(), 7);
}

TEST_F(LootPickUpTest, ThingsAreCollectedOnlyInTheirOwnCurrentCellOrWhenDroppedForAnywhere) {
    auto& mine = Cell("CellA");
    auto& other = Cell("CellB");
    ItemComponent& here = Item(LootType::Things);
    ItemComponent& there = Item(LootType::Things);
    ItemComponent& loose = Item(LootType::Things);
    ItemComponent& dropped = Item(LootType::Things, 1, true);
    ItemComponent& knife = Item(LootType::Knife);
    mine.AddToLootItem(here);
    other.AddToLootItem(there);
    // Only here lies in the current cell. The item there is in another cell and loose is in none;
    // dropped has no cell either, but its everywhere flag lets it through.
    game.currentPrisonCell = &mine;

    for (ItemComponent* i : {&here, &there, &loose, &dropped, &knife}) system->Loot(i->Node());
    EXPECT_EQ(looted, 4) << "every touch of things is reported, knives are not";
    EXPECT_TRUE(mine.lootItems.empty());
    EXPECT_EQ(other.lootItems.size(), 1u);
    EXPECT_TRUE(there.coll->Enabled());
    EXPECT_TRUE(loose.coll->Enabled());
    EXPECT_TRUE(knife.coll->Enabled());
    Frames(40);
    // One comes from here and one from dropped, although here was built with a reward of 0.
    EXPECT_EQ(player.ThingsAmount(), 2);
    EXPECT_EQ(player.KnifeAmount(), 0);
}

TEST_F(LootPickUpTest, ACollectedRewardStopsAtTheTopOfAnInt) {
    struct Case {
        LootType type;
        int held, reward, after;
    };
    // 2147483000 + 1000 is 353 above the largest int, so the sum must stop at 2147483647 instead
    // of overflowing. The last case starts at the limit, and 5 + 7 = 12 shows that ordinary sums
    // are left alone.
    for (const Case& c : {Case{LootType::Money, 2147483000, 1000, 2147483647}, Case{LootType::Money, 5, 7, 12},
                          Case{LootType::Things, 2147483647, 1, 2147483647}}) {
        player.SetAmount(c.type, c.held);
        // No cell is current in this test, so things are collected only because the everywhere
        // flag is set.
        system->Loot(Item(c.type, c.reward, true).Node());
        Frames(40);
        EXPECT_EQ(player.GetAmount(c.type), c.after) << c.held << " + " << c.reward;
    }
}
