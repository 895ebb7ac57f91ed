#include <gtest/gtest.h>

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
        GameDatabase db(dir.path);
        AnalyticsOutbox earlier(db, "run-1");
        earlier.Send("game_start");
    }
    GameDatabase db(dir.path);
    AnalyticsOutbox outbox(db);
    EXPECT_NE(outbox.SessionId(), "run-1");
    EXPECT_TRUE(outbox.EventsOfThisSession().empty());
    for (const char* name : {"tutorial_step_1", "zone_unlocked", "tutorial_step_1"})
        outbox.Send(name);
    EXPECT_EQ(outbox.EventsOfThisSession(),
              (Names{"tutorial_step_1", "zone_unlocked", "tutorial_step_1"}));
    EXPECT_EQ(AnalyticsOutbox(db, "run-1").EventsOfThisSession(), (Names{"game_start"}));
}

TEST(Vibration, RecordsEachTapAndShakesTheDeviceWhenOneIsHooked) {
    Time clock;
    Vibration vibration(clock);
    EXPECT_LT(vibration.LastTapTime(), 0.0);
    vibration.Tap();  // nothing hooked: only recorded
    std::vector<float> rumbles;
    vibration.RumbleHook([&](float seconds) { rumbles.push_back(seconds); });
    clock.elapsed = 2.5;
    vibration.Tap();
    EXPECT_EQ(vibration.TapCount(), 2);
    EXPECT_DOUBLE_EQ(vibration.LastTapTime(), 2.5);
    EXPECT_EQ(rumbles, (std::vector<float>{Vibration::kTapSeconds}));
}
