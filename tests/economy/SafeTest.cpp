/*
 * Checks the safe's round trip: payments raise its balance, touching it sends the balance out as
 * flying coins, and each landed coin moves its share from the player's record to the player's
 * dollars. The fixture wires one safe with its glow and the system that empties it, and collects
 * the amount of each pop-up event so the coins can be compared one by one. The tests hold safe,
 * record and dollars against each other, up to the largest int.
 */
#include <gtest/gtest.h>

#include "actors/ActorsFixture.h"
#include "economy/SafeComponent.h"
#include "economy/SafeGetSystem.h"
#include "framework/Bootstrap.h"
#include "model/InteractionEventBus.h"
#include "platform/render/ParticleEffect.h"

using namespace Source::Scripts;

namespace {

struct SafeTest : test::ActorsFixture {
    Components::SafeComponent* safe = nullptr;
    Systems::SafeGetSystem* system = nullptr;
    platform::ParticleEffect* glow = nullptr;
    std::vector<int> labels;

    SafeTest() {
        auto& o = scene.CreateObject("Safe");
        o.Node().Position({5, 0, 5});
        safe = &o.AddComponent<Components::SafeComponent>();
        glow = &scene.CreateObject("Glow", &o).AddComponent<platform::ParticleEffect>("glow", 1.0f, true);
        safe->particle(glow);
        game.safeComponent = safe;
        game.poolParent = &scene.CreateObject("Pool").Node();
        system = &scene.CreateObject("System").AddComponent<Systems::SafeGetSystem>();
        system->coinCount = 10;
        Inject(*system);
        Frames(1);
        system->OnInit();
        listening += Systems::Event_System::InteractionEventBus::Subscribe(
            Systems::Event_System::InteractionEventType::PopUp, [this](const auto* e) {
                labels.push_back(dynamic_cast<const Systems::Event_System::PopUpEventData*>(e)->Amount());
            });
    }
};

}  // namespace

TEST_F(SafeTest, TheBalanceComesOutInCoinsThatCarryEveryDollar) {
    // Each coin carries balance / coinCount in whole dollars and the last one takes the rest: 25
    // in 10 gives nine coins of 2 and one of 7, while 4 in 10 gives nine of 0 and one of 4. A coin
    // count of 0 still pays out, as a single coin.
    struct Case {
        int balance;
        int coinCount;
        std::vector<int> coins;
    };
    for (const Case& c : {Case{25, 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}}, Case{4, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
                          Case{0, 10, {}}, Case{25, 0, {25}}, Case{25, 1, {25}}}) {
        system->coinCount = c.coinCount;
        player.DollarsAmount(100);
        labels.clear();
        safe->AddToBalance(c.balance);
        EXPECT_EQ(glow->IsPlaying(), c.balance > 0);
        system->GetDollarsToPlayer(safe->Node());
        EXPECT_EQ(safe->balance, 0);
        EXPECT_FALSE(glow->IsPlaying());
        system->GetDollarsToPlayer(safe->Node());  // touched again while coins fly: nothing more
        Frames(60);
        EXPECT_EQ(labels, c.coins) << c.balance << " in " << c.coinCount;
        EXPECT_EQ(player.DollarsAmount(), 100 + c.balance) << c.balance << " in " << c.coinCount;
    }
}

TEST_F(SafeTest, TheRecordKeepsTheBalanceUntilEachCoinLandsAndTheSafeGetsItBackAtStart) {
    platform::Subscriptions held;
    std::vector<int> saved;
    held += Corvane::Bootstrap::SaveEvent().Subscribe([this, &saved] { saved.push_back(player.safeBalance); });
    safe->AddToBalance(30);
    safe->AddToBalance(20);
    EXPECT_EQ(saved, (std::vector<int>{30, 50})) << "every payment is saved";
    system->GetDollarsToPlayer(safe->Node());
    EXPECT_EQ(safe->balance, 0);
    Frames(5);  // the first coins have landed, the last are still to come
    EXPECT_GT(player.safeBalance, 0);
    EXPECT_LT(player.safeBalance, 50);
    // 50 in 10 coins is 5 a coin, so a landing takes 5 from one side of this sum and adds it to
    // the other.
    EXPECT_EQ(player.safeBalance + player.DollarsAmount(), 50) << "a coin is the safe's until it lands";
    Frames(30);
    EXPECT_EQ(player.safeBalance, 0);
    EXPECT_EQ(player.DollarsAmount(), 50);

    player.safeBalance = 40;  // as a relaunch finds it
    system->OnInit();
    EXPECT_EQ(safe->balance, 40);
    EXPECT_TRUE(glow->IsPlaying());
}

TEST_F(SafeTest, PaymentsAndCoinsStopAtTheTopOfAnAmount) {
    constexpr int kTop = 2147483647;
    safe->AddToBalance(kTop - 5);
    // The sum would pass the int range by 95, so the balance has to stop at the top instead of
    // wrapping to a negative.
    safe->AddToBalance(100);
    EXPECT_EQ(safe->balance, kTop);
    EXPECT_EQ(player.safeBalance, kTop);
    safe->GetDollars();
    player.safeBalance = 0;

    // This leaves room for 647, while 1000 comes in ten coins of 100: six land whole and only 47
    // of the seventh still fits.
    player.DollarsAmount(2147483000);
    safe->AddToBalance(1000);
    system->GetDollarsToPlayer(safe->Node());
    Frames(60);
    EXPECT_EQ(player.DollarsAmount(), kTop);
}
