/*
 * Follows production lines from delivered things to collected knives, with time run forward in
 * steps. Entering a give point empties the player's things into a line, the system turns one thing
 * into one knife per work delay, and entering a take point hands the knives over and pauses the
 * line. Counts change at once, while the items that show them fly and shrink over several frames,
 * so the tests check counts and visible items separately. Other tests cover which lines the
 * Employee level brings in, what the saved record holds and how a launch restores it.
 */
#include <gtest/gtest.h>

#include "ProductionFixture.h"
#include "platform/SceneObject.h"

using Source::Scripts::ProductionUpgradeType;
using namespace Source::Scripts::Systems::Event_System;

namespace {

struct ProductionLines : test::ProductionFixture {
    Source::Scripts::Components::ProductionComponent& line0() { return *lines[0]; }
    // The event carries only the type, so the new level has to be in the record before it is
    // published. The level goes to Employee whatever type is passed.
    void Upgrade(ProductionUpgradeType type, int newLevel) {
        Employee(newLevel);
        const ProductionUpgradeEventData data(type);
        InteractionEventBus::Publish(InteractionEventType::ProductionUpgrade, &data);
    }
};

}  // namespace

TEST_F(ProductionLines, ADeliveryTakesEveryThingAtOnceAndTheLineMakesAKnifePerWorkDelay) {
    Start();
    EXPECT_TRUE(line0().fx->IsPlaying()) << "idle from the start";
    player.ThingsAmount(3);
    Enter(*givePoints[0]);
    EXPECT_EQ(player.ThingsAmount(), 0) << "taken at once";
    EXPECT_TRUE(line0().transferNow);
    Seconds(0.3f);
    EXPECT_EQ(line0().thingsCount, 3);
    EXPECT_EQ(line0().thingsItems.size(), 3u);
    EXPECT_FALSE(line0().transferNow);
    EXPECT_TRUE(line0().fx->IsPlaying()) << "the look changes only after the first knife";

    // This makes 3.1 s since the delivery: the 3 s of work have not run out, because the line
    // starts only after the things have arrived. The next wait, to 3.4 s, brings the first knife.
    Seconds(kWork - 0.2f);
    EXPECT_EQ(line0().MadeKnifes(), 0);
    Seconds(0.3f);
    EXPECT_EQ(line0().MadeKnifes(), 1);
    EXPECT_EQ(line0().thingsCount, 2);
    EXPECT_EQ(line0().thingsItems.size(), 2u);
    EXPECT_EQ(lootPlaced, 1);
    EXPECT_FALSE(line0().fx->IsPlaying());
    EXPECT_TRUE(line0().animator->GetBool("Working"));
    // The knife is counted when its work ends, but its item joins the stack only after the thing
    // has shrunk away.
    Seconds(0.6f);
    EXPECT_EQ(line0().knifesStack->items.size(), 1u) << "the shrunk thing became the knife";

    // Two more work delays bring the total to 10 s, enough for all three knives.
    Seconds(2 * kWork);
    EXPECT_EQ(line0().MadeKnifes(), 3);
    EXPECT_TRUE(line0().fx->IsPlaying()) << "idle at once after the last knife";
    EXPECT_FALSE(line0().animator->GetBool("Working"));
}

TEST_F(ProductionLines, AnEmptyHandedDeliveryOpensAndClosesAtOnce) {
    Start();
    Enter(*givePoints[0]);
    EXPECT_FALSE(line0().transferNow);
    EXPECT_EQ(player.ThingsAmount(), 0);
    EXPECT_EQ(line0().thingsCount, 0);
}

TEST_F(ProductionLines, StandingInTheTakePointPausesTheLineButFinishesTheKnifeUnderWay) {
    Start();
    Enter(*takePoints[0]);
    // The tutorial hears of the visit even though there was nothing to take.
    EXPECT_EQ(knivesTaken, 1);
    EXPECT_EQ(player.KnifeAmount(), 0) << "nothing made yet";
    EXPECT_TRUE(line0().transferNow) << "paused even with nothing taken";
    Exit(*takePoints[0]);
    EXPECT_FALSE(line0().transferNow);

    player.ThingsAmount(2);
    Enter(*givePoints[0]);
    Seconds(1.0f);
    Enter(*takePoints[0]);  // the first knife is under way
    // The transfer flag holds back the next knife but not the current one, so exactly one of the
    // two is made in these 4 s.
    Seconds(kWork + 1.0f);
    EXPECT_EQ(line0().MadeKnifes(), 1) << "finished and counted";
    Seconds(2 * kWork);
    EXPECT_EQ(line0().MadeKnifes(), 1) << "no new knife while the player stands there";
    Exit(*takePoints[0]);
    // Work on the second knife starts afresh when the player leaves, so it needs a whole work
    // delay from here.
    Seconds(kWork + 0.1f);
    EXPECT_EQ(line0().MadeKnifes(), 2);

    // Lets the second thing finish shrinking, so that both knives are on the stack when they are
    // collected.
    Seconds(0.6f);
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 2);
    EXPECT_EQ(line0().MadeKnifes(), 0);
    EXPECT_TRUE(line0().knifesStack->items.empty());
    Seconds(1.0f);
    EXPECT_EQ(game.lootPool.size(), 40u) << "the knives flew into the player and back to the pool";
}

TEST_F(ProductionLines, AKnifeStillShrinkingIsCountedNowAndCarriedAwayWithTheNextCollection) {
    Start();
    player.ThingsAmount(1);
    Enter(*givePoints[0]);
    // Lands in the short gap where the knife is already counted but its item is not yet on the
    // stack.
    Seconds(0.1f + kWork + 0.1f);  // made, still shrinking
    ASSERT_EQ(line0().MadeKnifes(), 1);
    ASSERT_TRUE(line0().knifesStack->items.empty());
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 1);
    Seconds(0.6f);
    EXPECT_EQ(line0().knifesStack->items.size(), 1u) << "landed after the collection";
    Exit(*takePoints[0]);
    // The item that landed late is cleared away by this second visit, while the count was already
    // paid out by the first.
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 1) << "not counted twice";
    EXPECT_TRUE(line0().knifesStack->items.empty());
}

TEST_F(ProductionLines, TheEmployeeLevelDecidesWhichLinesWorkFromTheStart) {
    Inject(*system);
    for (int level : {0, 1, 2, 7}) {
        for (auto* l : lines) l->Object().SetActive(true);
        Employee(level);
        system->ActivateProduction();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[static_cast<std::size_t>(i)]->Object().ActiveSelf(), i <= level) << "level " << level << " line " << i;
    }
}

TEST_F(ProductionLines, AnEmployeeLevelBringsTheNextLineInWithACameraShow) {
    Start();
    ASSERT_FALSE(lines[1]->Object().ActiveSelf());
    // Upgrade has set the Employee level to 1 here as well, so the line stays hidden purely
    // because the event names another type.
    Upgrade(ProductionUpgradeType::Courier, 1);
    EXPECT_FALSE(lines[1]->Object().ActiveSelf()) << "only Employee levels bring lines in";
    EXPECT_TRUE(cameraTargets.empty());

    Upgrade(ProductionUpgradeType::Employee, 1);
    EXPECT_TRUE(lines[1]->Object().ActiveSelf());
    ASSERT_EQ(cameraTargets.size(), 1u);
    EXPECT_EQ(cameraTargets[0], &lines[1]->Node());
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(lines[1]->Node().LocalScale().x, 0.0f) << "a second's pause first";
    // At 1.6 s in all the line has grown to its full scale, and the camera has not yet been sent
    // back.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(lines[1]->Node().LocalScale().x, 2.5f);
    EXPECT_EQ(cameraTargets.size(), 1u) << "held for a second";
    Seconds(1.0f);
    ASSERT_EQ(cameraTargets.size(), 2u);
    EXPECT_EQ(cameraTargets[1], &character->Node());
    EXPECT_EQ(lines[1]->thingsCount, 0) << "starts empty";
    EXPECT_TRUE(lines[1]->fx->IsPlaying()) << "and idle";

    Upgrade(ProductionUpgradeType::Employee, 3);  // no line 3
    EXPECT_EQ(cameraTargets.size(), 2u);
    EXPECT_FALSE(lines[2]->Object().ActiveSelf());
}

TEST_F(ProductionLines, TheRecordKeepsEachLinesThingsAndKnivesAtEveryChange) {
    platform::Subscriptions held;
    using Source::Scripts::ProductionLine;
    std::vector<std::pair<int, int>> saved;  // line 0 as each save wrote it
    // Reads the record inside the save event, so each pair is what that very save would have
    // stored, not what the record became later.
    held += Corvane::Bootstrap::SaveEvent().Subscribe([this, &saved] {
        const ProductionLine& l = player.productionLinesData.GetLine(0);
        saved.emplace_back(l.thingsCount, l.madeKnifes);
    });
    Start();
    player.ThingsAmount(5);
    // Drops whatever was saved during the start, so the first pair belongs to the delivery.
    saved.clear();
    Enter(*givePoints[0]);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), std::make_pair(5, 0)) << "the whole delivery at once, though still flying in";
    EXPECT_EQ(player.ThingsAmount(), 0);
    // One knife is done: a thing less and a knife more, written together in one save.
    Seconds(0.3f + kWork);
    EXPECT_EQ(saved.back(), std::make_pair(4, 1));
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 1);
    EXPECT_EQ(saved.back(), std::make_pair(4, 0));
}

TEST_F(ProductionLines, ALaunchShowsWhatTheRecordKeptForEachWorkingLine) {
    // The values are things, then knives. Both are shown from the pool: 40 - 6 - 3 leaves the 31
    // checked below.
    player.productionLinesData.GetLine(0) = {6, 3};
    player.productionLinesData.GetLine(2) = {9, 9};  // a line the Employee level hides: left alone
    Start();
    EXPECT_EQ(line0().thingsCount, 6);
    EXPECT_EQ(line0().MadeKnifes(), 3);
    EXPECT_EQ(line0().thingsItems.size(), 6u);
    EXPECT_EQ(line0().knifesStack->items.size(), 3u);
    EXPECT_EQ(game.lootPool.size(), 31u);
    EXPECT_EQ(lines[2]->thingsCount, 0);
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 3);
    Exit(*takePoints[0]);
    // The three restored knives were taken, so this one can only come from the restored things.
    Seconds(kWork + 0.1f);
    EXPECT_EQ(line0().MadeKnifes(), 1) << "and works on";
    EXPECT_EQ(player.productionLinesData.GetLine(2).thingsCount, 9);
}

TEST_F(ProductionLines, APileShowsAtMostWhatItsStackHoldsAndCountsTheRest) {
    // One layer holds 16 items, fewer than the 25 delivered. The limit applies to what is shown,
    // while thingsCount keeps the full number.
    line0().knifesStack->maxLayerCount = 1;  // 16 items
    Start();
    player.ThingsAmount(25);
    Enter(*givePoints[0]);
    Seconds(2.0f);
    EXPECT_EQ(line0().thingsCount, 25);
    EXPECT_EQ(line0().thingsItems.size(), 16u);
    EXPECT_EQ(game.lootPool.size(), 24u) << "the rest flew in and went back to the pool";
    // 76 s for 25 knives. The things are used up by then and 16 knives are shown, so the pool is
    // again 40 - 16 = 24.
    Seconds(25 * kWork + 1.0f);
    EXPECT_EQ(line0().MadeKnifes(), 25);
    EXPECT_EQ(line0().knifesStack->items.size(), 16u);
    EXPECT_EQ(game.lootPool.size(), 24u);
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 25);
    Seconds(1.5f);
    EXPECT_EQ(game.lootPool.size(), 40u);

    Exit(*takePoints[0]);
    lines[1]->knifesStack->maxLayerCount = 1;
    // Things and knives share the room of one stack. The 20 knives fill all 16 places, and the 30
    // things are only counted until the knives are taken.
    player.productionLinesData.GetLine(1) = {30, 20};  // more than the stack holds
    Upgrade(ProductionUpgradeType::Employee, 1);
    EXPECT_EQ(lines[1]->knifesStack->items.size(), 16u) << "the knives first";
    EXPECT_TRUE(lines[1]->thingsItems.empty());
    Enter(*takePoints[1]);
    EXPECT_EQ(player.KnifeAmount(), 45);
    EXPECT_EQ(lines[1]->thingsItems.size(), 16u) << "room for things again";
}

// 2147483640 + 10 would pass the largest int by 3, so the sum has to stop at 2147483647 instead of
// wrapping to a negative number.
TEST_F(ProductionLines, CollectedKnivesStopAtTheTopOfAnInt) {
    player.productionLinesData.GetLine(0) = {0, 10};
    player.KnifeAmount(2147483640);
    Start();
    Enter(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 2147483647);
}
