/*
 * Checks how points from defeats and sales raise the player's rank, and how the reward for it is
 * offered, paid and saved. The fixture wires a rank window, a business entrance and the rank
 * system together; tests then publish events and read the record, the window and the dollars.
 * Nothing counts until the entrance is unlocked, so nearly every test of the system begins with
 * Unlock. Rank, points and the unclaimed reward live in one player record, which is how an offer
 * survives a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/ActorsFixture.h"
#include "actors/BusinessUnlockComponent.h"
#include "actors/PlayerRankConfig.h"
#include "actors/PlayerRankSystem.h"
#include "actors/PlayerRankUIScreen.h"
#include "model/InteractionEventBus.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

using namespace Source::Scripts;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;

namespace {

struct NeededCase {
    int base;
    float modifier;
    int rank;
    int needed;
};

// The need is base x modifier x rank, with rank 0 treated as 1, cut to a whole number at the very
// end: 3 x 0.5 x 3 = 4.5 gives 4, while cutting 1.5 first would give 3.
TEST(PlayerRankConfig, RanksZeroAndOneNeedTheBaseAndLaterRanksThatManyTimesItTruncated) {
    for (const NeededCase& c : {NeededCase{10, 1.5f, 0, 15}, NeededCase{10, 1.5f, 1, 15}, NeededCase{10, 1.5f, 2, 30},
                                NeededCase{10, 1.5f, 3, 45}, NeededCase{3, 0.5f, 0, 1}, NeededCase{3, 0.5f, 3, 4}}) {
        Configs::PlayerRankConfig config;
        config.pointsToNextRank = c.base;
        config.pointsModifier = c.modifier;
        EXPECT_EQ(config.NeededPoints(c.rank), c.needed) << c.base << " x " << c.modifier << " at rank " << c.rank;
    }
}

// With base 10 and modifier 1.5, ranks 0 and 1 need 15 points and rank 2 needs 30; the event
// counts in the tests rest on these numbers.
struct PlayerRank : test::ActorsFixture {
    Configs::PlayerRankConfig config;
    UI::PlayerRankUIScreen* window = nullptr;
    Systems::PlayerRankSystem* system = nullptr;
    Components::BusinessUnlockComponent* entrance = nullptr;
    int rankUps = 0;

    PlayerRank() {
        config.pointsToNextRank = 10;
        config.pointsModifier = 1.5f;
        auto& root = scene.CreateObject("RankScreen");
        root.AddComponent<platform::Canvas>();  // so the claim button can be pressed as a player would
        scene.CreateObject("Content", &root);
        window = &root.AddComponent<UI::PlayerRankUIScreen>();
        window->rankWindow = &scene.CreateObject("RankWindow", &root);
        window->rankBar = &scene.CreateObject("RankBar", &root);
        window->rankSlider = &window->rankBar->AddComponent<platform::UISlider>(0.0f, 1.0f);
        window->claimButton = &window->rankWindow->AddComponent<platform::UIButton>();
        window->dollarsText = &scene.CreateObject("Reward", &root).AddComponent<platform::UIText>();
        window->rankText = &scene.CreateObject("Rank", &root).AddComponent<platform::UIText>();
        window->nextRankText = &scene.CreateObject("NextRank", &root).AddComponent<platform::UIText>();
        window->newRankText = &scene.CreateObject("NewRank", &root).AddComponent<platform::UIText>();
        // The tests wait 25 frames, or 0.5 s, for this 0.4 s animation to finish.
        window->animDuration = 0.4f;
        entrance = &scene.CreateObject("BusinessEntrance").AddComponent<Components::BusinessUnlockComponent>();
        game.businessUnlockComponent = entrance;
        listening += InteractionEventBus::Subscribe(InteractionEventType::RankUp, [this](const auto*) { ++rankUps; });
        system = &scene.CreateObject("PlayerRankSystem").AddComponent<Systems::PlayerRankSystem>();
        system->rankDollarsReward = 100;
        Inject(*system, {window, &config});
        // The window subscribes before the system starts, so it is already listening to whatever
        // OnInit sets off.
        window->Subscribe();
        system->OnInit();
        Frames(1);
    }
    // Each event is worth one point once the business is joined.
    void Defeats(int n) {
        for (int i = 0; i < n; ++i) InteractionEventBus::Publish(InteractionEventType::DefeatEnemy);
    }
    float WindowScale() const { return window->rankWindow->Node().LocalScale().x; }
};

}  // namespace

TEST_F(PlayerRank, NothingCountsBeforeTheBusinessIsJoined) {
    // 20 defeats would be enough for a rank-up if they counted.
    Defeats(20);
    InteractionEventBus::Publish(InteractionEventType::SaleAnything);
    EXPECT_EQ(player.playerRankData.points, 0);
    EXPECT_EQ(player.playerRankData.currentRank, 0);
    EXPECT_FALSE(window->rankBar->ActiveSelf()) << "the bar is hidden at set-up";
}

TEST_F(PlayerRank, TheFifteenthPointRaisesTheRankAndTheClaimPaysTheRewardOnce) {
    entrance->Unlock();
    Defeats(13);
    // A sale is worth one point like a defeat: 13 + 1 = 14, one short of the 15 needed.
    InteractionEventBus::Publish(InteractionEventType::SaleAnything);
    EXPECT_EQ(player.playerRankData.points, 14);
    EXPECT_EQ(rankUps, 0);
    Defeats(1);
    EXPECT_EQ(player.playerRankData.currentRank, 1);
    EXPECT_EQ(player.playerRankData.points, 0);
    EXPECT_EQ(rankUps, 1);
    EXPECT_EQ(window->dollarsText->Text(), "100$");
    EXPECT_EQ(window->newRankText->Text(), "Rank 2") << "the window names the rank reached";
    // Ranks are stored from 0 and shown from 1, so stored rank 1 reads "2" and the next one "3".
    EXPECT_EQ(window->rankText->Text(), "2");
    EXPECT_EQ(window->nextRankText->Text(), "3");
    EXPECT_FLOAT_EQ(window->rankSlider->Max(), 15.0f) << "the needed count of the rank just left";
    Frames(25);
    EXPECT_FLOAT_EQ(WindowScale(), 1.0f);

    window->claimButton->OnClick.Invoke();
    // The dollars are paid at the press, before the closing animation has run.
    EXPECT_EQ(player.DollarsAmount(), 100);
    // 0.2 s, half of the closing animation.
    Frames(10);
    EXPECT_GT(WindowScale(), 0.0f) << "it shrinks over the animation";
    Frames(15);
    EXPECT_FLOAT_EQ(WindowScale(), 0.0f);
    EXPECT_TRUE(window->rankWindow->ActiveSelf()) << "left active at scale 0";
    EXPECT_EQ(player.DollarsAmount(), 100);
}

TEST_F(PlayerRank, ASavedRankResumesWithItsPointsAndTheRankNeedsExactlyItsCount) {
    // The record is replaced before Unlock, and the slider and labels checked below show its
    // values, so they are filled from the record at the unlock and not just at OnInit.
    player.playerRankData = {2, 28};
    entrance->Unlock();
    EXPECT_FLOAT_EQ(window->rankSlider->Max(), 30.0f);
    EXPECT_EQ(window->rankText->Text(), "3");
    // 29 of 30 points: not yet. The next defeat reaches exactly 30 and raises the rank.
    Defeats(1);
    EXPECT_EQ(rankUps, 0);
    Defeats(1);
    EXPECT_EQ(player.playerRankData.currentRank, 3);
    EXPECT_EQ(player.playerRankData.points, 0);
}

TEST_F(PlayerRank, ASavedRecordAtOrPastItsNeedRisesOnTheNextPoint) {
    struct Case {
        int rank, points;  // as saved; rank 0 and 1 need 15, rank 2 needs 30
        int rankAfter, pointsAfter;
    };
    entrance->Unlock();
    // Points beyond the need are dropped and one point raises the rank by at most one: 40 + 1 at
    // rank 1 gives rank 2 with 0 points, not 26 left over.
    for (const Case& c : {Case{0, 13, 0, 14}, Case{0, 14, 1, 0}, Case{0, 16, 1, 0}, Case{1, 40, 2, 0},
                          Case{2, 28, 2, 29}}) {
        // Assigning the whole record also replaces its other fields, so a reward offered by an
        // earlier case isn't carried along.
        player.playerRankData = {c.rank, c.points};
        Defeats(1);
        EXPECT_EQ(player.playerRankData.currentRank, c.rankAfter) << c.rank << ": " << c.points;
        EXPECT_EQ(player.playerRankData.points, c.pointsAfter) << c.rank << ": " << c.points;
    }
}

TEST_F(PlayerRank, EveryPointAndEveryRankUpIsSavedAtOnce) {
    platform::Subscriptions held;
    std::vector<std::pair<int, int>> saved;
    held += Corvane::Bootstrap::SaveEvent().Subscribe(
        [this, &saved] { saved.emplace_back(player.playerRankData.currentRank, player.playerRankData.points); });
    entrance->Unlock();
    player.playerRankData = {0, 13};
    Defeats(1);
    InteractionEventBus::Publish(InteractionEventType::SaleAnything);  // the 15th point: rank 1
    // The exact list shows that Unlock saves nothing and that the rank-up makes a single save,
    // with the new rank and the reset points together.
    EXPECT_EQ(saved, (std::vector<std::pair<int, int>>{{0, 14}, {1, 0}}));
}

TEST_F(PlayerRank, ARewardIsPaidOncePerRankUpHoweverOftenTheButtonIsPressed) {
    entrance->Unlock();
    Defeats(15);
    Frames(25);
    ASSERT_TRUE(window->claimButton->Press());
    Frames(3);  // shrinking, still pressable
    // The result isn't checked, because whether the shrinking button still accepts a press doesn't
    // matter; what counts is that the dollars stay at 100.
    window->claimButton->Press();
    Frames(25);
    window->claimButton->Press();
    EXPECT_EQ(player.DollarsAmount(), 100);

    Defeats(15);  // two rank-ups (to 2, then to 3) before a claim: both rewards stay on offer
    // Rank 2 needs 30 points, twice as many as the rank before.
    Defeats(30);
    EXPECT_EQ(window->dollarsText->Text(), "200$");
    Frames(25);
    window->claimButton->Press();
    Frames(3);
    window->claimButton->Press();
    // 100 from the first claim plus 200 from the double offer; the second press adds nothing.
    EXPECT_EQ(player.DollarsAmount(), 300);
}

TEST_F(PlayerRank, TheRewardStopsAtTheTopOfTheDollars) {
    // 47 below the largest 32-bit int, so adding the full reward of 100 would overflow. The sum
    // has to stop at 2147483647.
    player.DollarsAmount(2147483600);
    entrance->Unlock();
    Defeats(15);
    Frames(25);
    window->claimButton->Press();
    EXPECT_EQ(player.DollarsAmount(), 2147483647);
}

// A reward on offer is progress: it is saved with the rank-up that offered it, the next start
// offers it again, and its claim stores the dollars and the emptied offer in one record.
TEST_F(PlayerRank, ARewardNotClaimedIsKeptInTheRecordAndOfferedAgainAtTheNextStart) {
    platform::Subscriptions held;
    std::vector<std::pair<int, int>> saved;  // dollars, offer
    held += Corvane::Bootstrap::SaveEvent().Subscribe(
        [this, &saved] { saved.emplace_back(player.DollarsAmount(), player.playerRankData.unclaimedReward); });
    entrance->Unlock();
    Defeats(15);
    EXPECT_EQ(player.playerRankData.unclaimedReward, 100);
    ASSERT_FALSE(saved.empty());
    // The dollars are still 0 while the offer is 100: the rank-up saves the promise, not a
    // payment.
    EXPECT_EQ(saved.back(), std::make_pair(0, 100)) << "saved with the rank-up";
    Defeats(15);  // rank 1 to 2 before a claim: both rewards on offer
    EXPECT_EQ(player.playerRankData.unclaimedReward, 200);

    // The next start, with that record: the window opens again with the whole offer.
    window->rankWindow->Node().LocalScale(0.0f);
    // Together with the scale set to 0 above, this clears what the first system showed, so the
    // text and size checked later must have been set again from the record.
    window->dollarsText->Text("");
    auto& next = scene.CreateObject("NextPlayerRankSystem").AddComponent<Systems::PlayerRankSystem>();
    next.rankDollarsReward = 100;
    Inject(next, {window, &config});
    next.OnInit();
    entrance->Unlock();  // the business joined earlier opens again at start
    Frames(25);
    EXPECT_FLOAT_EQ(WindowScale(), 1.0f);
    EXPECT_EQ(window->dollarsText->Text(), "200$");
    // Drops the saves made so far, so that the list below holds those of the claim alone.
    saved.clear();
    ASSERT_TRUE(window->claimButton->Press());
    EXPECT_EQ(player.DollarsAmount(), 200);
    EXPECT_EQ(player.playerRankData.unclaimedReward, 0);
    // If dollars and offer were saved separately, a stop between the two saves could pay the
    // reward twice or lose it.
    EXPECT_EQ(saved, (std::vector<std::pair<int, int>>{{200, 0}})) << "one record holding both sides";
}
