#include <gtest/gtest.h>

#include "economy/SlicedPayment.h"
#include "support/PlayerFixture.h"

namespace {

using Source::Scripts::Extensions::SlicedPayment;

struct SlicedPaymentTest : test::PlayerFixture {
    int paid = 0;
    bool paying = true;
    int coins = 0;

    SlicedPaymentTest() { MakeCharacter(); }
    void Pay(SlicedPayment::Terms terms, std::function<bool()> ready = {}) {
        character->StartRoutine(SlicedPayment::Pay({player, paid, paying, [this] { ++coins; }, std::move(ready)}, terms));
    }
};

}  // namespace

// One coin a slice of price x modifier; a slice cut short by the price or the balance after
// fewer than the minimum slices flies a burst of extra coins first.
TEST_F(SlicedPaymentTest, PaysInSlicesWithABurstBeforeAShortSliceThatComesEarly) {
    struct Case {
        const char* what;
        SlicedPayment::Terms terms;
        int held;
        int paid;
        int coins;
    };
    const Case cases[] = {
        {"an exact multiple", {100, 0.1f, 5, 3}, 1000, 100, 10},
        {"a short last slice after enough slices", {95, 0.1f, 5, 3}, 1000, 95, 11},
        {"a short last slice early", {10, 0.4f, 5, 3}, 1000, 10, 2 + 3 + 1},
        {"the balance runs out early", {100, 0.1f, 5, 3}, 25, 25, 2 + 3 + 1},
        {"the balance runs out late", {100, 0.1f, 2, 3}, 25, 25, 3},
    };
    for (const Case& c : cases) {
        paid = 0;
        coins = 0;
        paying = true;
        player.DollarsAmount(c.held);
        Pay(c.terms);
        Seconds(1.0f);
        EXPECT_EQ(paid, c.paid) << c.what;
        EXPECT_EQ(player.DollarsAmount(), c.held - c.paid) << c.what;
        EXPECT_EQ(coins, c.coins) << c.what;
    }
}

// What an earlier payment left in the record counts: only the rest is taken, however much is held.
TEST_F(SlicedPaymentTest, PicksUpWhereTheRecordStandsAndStopsAtThePrice) {
    struct Case {
        const char* what;
        int paidBefore;
        int coins;
    };
    const Case cases[] = {
        {"half paid", 50, 5},
        {"all but a short rest, early: a burst first", 95, 3 + 1},
        {"paid in full", 100, 0},
    };
    for (const Case& c : cases) {
        paid = c.paidBefore;
        coins = 0;
        paying = true;
        player.DollarsAmount(1000);
        Pay({100, 0.1f, 5, 3});
        Seconds(1.0f);
        EXPECT_EQ(paid, 100) << c.what;
        EXPECT_EQ(player.DollarsAmount(), 1000 - (100 - c.paidBefore)) << c.what;
        EXPECT_EQ(coins, c.coins) << c.what;
    }
}

TEST_F(SlicedPaymentTest, WaitsUntilReadyStopsWhenPayingDropsAndResumes) {
    player.DollarsAmount(100);
    bool ready = false;
    Pay({100, 0.1f, 5, 3}, [&ready] { return ready; });
    Seconds(0.5f);
    EXPECT_EQ(paid, 0) << "not ready yet";

    ready = true;
    Seconds(3 * kFrame);
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 100);
    paying = false;  // the player left the point
    const int stopped = paid;
    Seconds(0.5f);
    EXPECT_EQ(paid, stopped);
    EXPECT_EQ(player.DollarsAmount(), 100 - stopped);

    paying = true;  // back on the point
    Pay({100, 0.1f, 5, 3});
    Seconds(1.0f);
    EXPECT_EQ(paid, 100);
    EXPECT_EQ(player.DollarsAmount(), 0);
}

// One payment per point at a time: entering again while its payment runs lets that one go on
// (two would pay one price side by side, twice as fast and with two bursts); once it has
// ended, or at another point, a new one starts.
TEST_F(SlicedPaymentTest, APointRunsOnePaymentAtATime) {
    struct Case {
        const char* what;
        const void* second;  // the point entered again
        float between;       // game time before it is [Units: s]
        int started;
    };
    const char pointA = 'a', pointB = 'b';
    const Case cases[] = {
        {"the same point while its payment runs", &pointA, 0.2f, 1},
        {"the same point after its payment ended", &pointA, 1.5f, 2},
        {"another point meanwhile", &pointB, 0.2f, 2},
    };
    for (const Case& c : cases) {
        SlicedPayment::PerPoint payments;
        int started = 0;
        const auto pay = [&started]() -> platform::Routine {
            ++started;
            co_await platform::WaitSeconds{1.0f};
        };
        payments.Start(*character, &pointA, pay);
        Seconds(c.between);
        payments.Start(*character, c.second, pay);
        Seconds(1.5f);
        EXPECT_EQ(started, c.started) << c.what;
    }
}
