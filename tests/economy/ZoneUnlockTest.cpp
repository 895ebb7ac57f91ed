/*
 * Plays a player standing on a zone's unlock point and follows the dollars from the player into
 * the zone's record, slice by slice, until the price is met and the blocker goes away. A test sets
 * the player's dollars, calls Start to build and inject the system, then enters or leaves the
 * point and lets frames pass. Coins and openings are counted through events, while the amounts are
 * read from the player's record and the label. The later tests interrupt a payment and check that
 * paid and held dollars still add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/ActorsFixture.h"
#include "economy/UnlockZonesSystem.h"
#include "economy/ZoneComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/ui/UIText.h"

using namespace Source::Scripts;
using Components::ZoneComponent;

namespace {

struct ZoneUnlockTest : test::ActorsFixture {
    Configs::ZonesConfig table;
    Systems::UnlockZonesSystem* system = nullptr;
    ZoneComponent* zone = nullptr;
    platform::SceneObject* blocker = nullptr;
    int coins = 0;
    int opened = 0;

    explicit ZoneUnlockTest(int price = 1000) {
        table.zones = {{ZoneType::MainZone, price}};
        blocker = &scene.CreateObject("Blocker");
        auto& point = scene.CreateObject("ZoneUnlock");
        zone = &point.AddComponent<ZoneComponent>();
        zone->blocker = blocker;
        zone->countText = &scene.CreateObject("Label", &point).AddComponent<platform::UIText>();
        game.zones = {zone};
        game.poolParent = &scene.CreateObject("Pool").Node();  // coins take their flight time
        // The tests rely on this event coming once for each coin, burst coins included, so it does
        // the counting; openings are counted by the ZoneUnlock event below.
        listening += game.tutorialActions.OnMainZoneUnlocked.Subscribe([this] { ++coins; });
        listening += Systems::Event_System::InteractionEventBus::Subscribe(
            Systems::Event_System::InteractionEventType::ZoneUnlock, [this](const auto*) { ++opened; });
    }

    // Builds the system late, so a test can choose settings and dollars first. The defaults make a
    // slice 1000 x 0.05 = 50, and a short slice after fewer than 5 slices is preceded by 3 extra
    // coins.
    void Start(float modifier = 0.05f, int count = 3, int minimum = 5) {
        system = &scene.CreateObject("System").AddComponent<Systems::UnlockZonesSystem>();
        system->spendModifier = modifier;
        system->countDollarsToCreate = count;
        system->minimumDollarsCreated = minimum;
        Inject(*system, {&table});
        Frames(1);
        system->OnInit();
    }
    void Enter() { system->EnterZone(zone->Node()); }
    std::string Label() const { return zone->countText->Text(); }
};

}  // namespace

TEST_F(ZoneUnlockTest, ThePaymentRunsInSlicesWithABurstBeforeAShortLastSlice) {
    player.DollarsAmount(120);
    Start();
    EXPECT_EQ(Label(), "0/1000");
    Enter();
    Frames(60);
    EXPECT_EQ(coins, 6) << "50, 50, a burst of 3, then 20";
    EXPECT_EQ(player.DollarsAmount(), 0);
    EXPECT_EQ(player.zoneData.GetZone(ZoneType::MainZone).currentDollars, 120);
    EXPECT_EQ(Label(), "120/1000");
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_FALSE(system->canSpendDollars);

    Frames(1);
    // 880 are still missing: 17 slices of 50 and a short one of 30. More than 5 slices are paid by
    // then, so no burst is due, and 2000 - 880 = 1120 stay with the player.
    player.DollarsAmount(2000);
    Enter();
    Frames(200);
    EXPECT_EQ(player.zoneData.GetZone(ZoneType::MainZone).currentDollars, 1000);
    EXPECT_EQ(player.DollarsAmount(), 1120);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_TRUE(zone->IsUnlocked());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(analytics, (std::vector<std::string>{"unlock_upgradezone"}));
    coins = 0;
    Enter();
    Frames(5);
    EXPECT_EQ(coins, 0) << "an open zone's point starts nothing";
}

TEST_F(ZoneUnlockTest, AnExactMultipleNeedsNoBurstAndTheZoneOpensWhenTheLastCoinLands) {
    player.DollarsAmount(5000);
    // A slice is 1000 x 0.25 = 250, so the fourth meets the price exactly. Four is below the
    // minimum of 5, yet no slice is cut short, so no burst flies.
    Start(0.25f);
    Enter();
    // Four slices of 250, 0.005 s apart: paid within a few frames, the last coin lands 0.6 s on.
    Frames(4);
    EXPECT_EQ(player.zoneData.GetZone(ZoneType::MainZone).currentDollars, 1000);
    EXPECT_TRUE(blocker->ActiveSelf()) << "not at the slice itself";
    Frames(40);
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_EQ(coins, 4);
}

TEST_F(ZoneUnlockTest, LeavingStopsThePaymentAndAPaidZoneOpensAtStartWithoutEvents) {
    player.DollarsAmount(5000);
    Start();
    Enter();
    Frames(1);
    system->ExitZone(zone->Node());
    Frames(60);
    const int paid = player.zoneData.GetZone(ZoneType::MainZone).currentDollars;
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 1000);
    EXPECT_EQ(player.DollarsAmount(), 5000 - paid);
    EXPECT_EQ(Label(), std::to_string(paid) + "/1000");

    // A reference into the player's data, so the second system finds these values in OnInit, as it
    // would a price paid in an earlier session.
    Zone& record = player.zoneData.GetZone(ZoneType::MainZone);
    record.currentDollars = 1000;
    record.isUnlocked = true;
    auto& again = scene.CreateObject("Again").AddComponent<Systems::UnlockZonesSystem>();
    Inject(again, {&table});
    again.OnInit();
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(analytics.empty());
}

namespace {

// What may happen while a short last slice's burst of coins is in the air. Whatever it is, the
// slice paid after the burst is cut to what the player holds then, and one point runs one
// payment: no dollar is paid twice and the balance never goes below 0.
struct DuringTheBurst {
    const char* what;
    bool leaveAndComeBack;
    int fineTo;  // the balance a respawn fine leaves, or -1 for none
    int paid;    // the record at the end
};

}  // namespace

TEST_F(ZoneUnlockTest, WhatHappensDuringABurstNeverPaysMoreThanIsHeld) {
    const DuringTheBurst cases[] = {
        {"leaving and coming back", true, -1, 60},
        {"a fine that takes everything", false, 0, 50},
        {"a fine that leaves 5", false, 5, 55},
        {"a fine, then leaving and coming back", true, 5, 55},
    };
    player.DollarsAmount(60);
    Start();
    Zone& record = player.zoneData.GetZone(ZoneType::MainZone);
    for (const DuringTheBurst& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one zone and one system, so each starts again from an empty record and
        // 60 dollars. The 60 frames at the end let the payment finish before the next case.
        record.currentDollars = 0;
        player.DollarsAmount(60);
        Enter();  // a slice of 50 at once; 10 are left, below the step: a burst comes next
        Frames(1);
        ASSERT_EQ(player.DollarsAmount(), 10);
        if (c.fineTo >= 0) player.DollarsAmount(c.fineTo);
        if (c.leaveAndComeBack) {
            system->ExitZone(zone->Node());
            Enter();
        }
        // Sampled every frame, because a dip below 0 that is made good later would not show at the
        // end. The 0 expected below also says that whatever a fine left was spent: with 5 left,
        // the record ends at 50 + 5 = 55.
        int lowest = player.DollarsAmount();
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            lowest = std::min(lowest, player.DollarsAmount());
        }
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(player.DollarsAmount(), 0);
        EXPECT_EQ(record.currentDollars, c.paid);
        EXPECT_EQ(Label(), std::to_string(c.paid) + "/1000");
    }
}
