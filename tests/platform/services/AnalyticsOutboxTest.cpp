/*
 * Checks that analytics events are stored per run, in the order they were sent, and that vibration
 * taps are counted and passed on to a device hook. The outbox tests work on a real database in a
 * temporary directory, and read events back through a second outbox opened with a known session
 * id. One of them holds the write lock from a separate SQLite connection to see that events wait
 * for a later FrameEnd.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/Vibration.h"

using namespace platform;
using Names = std::vector<std::string>;

TEST(AnalyticsOutbox, ListsTheEventsOfThisRunInOrderAndKeepsEarlierRunsApart) {
    TempDir dir;
    {
        // The scope closes the first run's outbox and then its database, so the data dir is free
        // to be opened again below.
        GameDatabase db(dir.path);
        AnalyticsOutbox earlier(db, "run-1");
        earlier.Send("game_start");
    }
    GameDatabase db(dir.path);
    // Given no session id, the outbox picks one of its own.
    AnalyticsOutbox outbox(db);
    EXPECT_NE(outbox.SessionId(), "run-1");
    EXPECT_TRUE(outbox.EventsOfThisSession().empty());
    // The repeated name shows that equal events are kept as separate entries.
    for (const char* name : {"tutorial_step_1", "zone_unlocked", "tutorial_step_1"})
        outbox.Send(name);
    EXPECT_EQ(outbox.EventsOfThisSession(),
              (Names{"tutorial_step_1", "zone_unlocked", "tutorial_step_1"}));
    EXPECT_EQ(AnalyticsOutbox(db, "run-1").EventsOfThisSession(), (Names{"game_start"}));
}

TEST(Vibration, RecordsEachTapAndShakesTheDeviceWhenOneIsHooked) {
    Time clock;
    Vibration vibration(clock);
    // A negative time means no tap yet, which keeps it apart from a tap at time 0.
    EXPECT_LT(vibration.LastTapTime(), 0.0);
    vibration.Tap();  // nothing hooked: only recorded
    std::vector<float> rumbles;
    vibration.RumbleHook([&](float seconds) { rumbles.push_back(seconds); });
    clock.elapsed = 2.5;
    vibration.Tap();
    EXPECT_EQ(vibration.TapCount(), 2);
    EXPECT_DOUBLE_EQ(vibration.LastTapTime(), 2.5);
    // Two taps were counted but only the second came after the hook was set; earlier taps are not
    // replayed.
    EXPECT_EQ(rumbles, (std::vector<float>{Vibration::kTapSeconds}));
}

// Events sent while another program holds the database are kept and stored, in order, at a
// later frame end (they used to be dropped after the frame waited for the lock).
TEST(AnalyticsOutbox, EventsSentWhileTheDatabaseIsBusyAreStoredInOrderOnceItIsFree) {
    TempDir dir;
    GameDatabase db(dir.path);
    AnalyticsOutbox outbox(db);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "cellblock.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    outbox.Send("first_game_launch");
    outbox.Send("tutorial_started");
    outbox.FrameEnd();
    EXPECT_EQ(outbox.UnsentCount(), 2u);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    outbox.FrameEnd();
    EXPECT_EQ(outbox.UnsentCount(), 0u);
    // A new outbox on the same session has nothing waiting in memory, so what it lists must come
    // from the database.
    EXPECT_EQ(AnalyticsOutbox(db, outbox.SessionId()).EventsOfThisSession(), (Names{"first_game_launch", "tutorial_started"}));
}
