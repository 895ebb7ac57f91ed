/*
 * Exercises the event type and the seeded random generator. The event cases let each listener
 * append to a shared vector and then compare the whole vector, so a wrong order, a missing call
 * and an extra call all show up in one check. The random case checks bounds, spread and
 * repeatability over many draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Random.h"

using namespace platform;

namespace {
struct Listener {
    std::vector<int>* log;
    int id;
    // Packs the listener and the value into one number: id 2 called with 7 logs 207.
    void On(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-v); }
};
}  // namespace

TEST(Event, ListenersRunInSubscriptionOrderAndLeaveByTheIdentityTheyCameWith) {
    Event<int> e;
    e.Invoke(1);  // nobody listens: nothing happens
    std::vector<int> log;
    Listener a{&log, 1};
    Listener b{&log, 2};
    e.Subscribe(&a, &Listener::On);
    const ListenerHandle h = e.Subscribe([&](int v) { log.push_back(v); });
    e.Subscribe(&b, &Listener::On);
    e.Subscribe(&a, &Listener::Other);
    e.Invoke(7);
    EXPECT_EQ(log, (std::vector<int>{107, 7, 207, -7}));

    log.clear();
    e.Unsubscribe(&a, &Listener::On);  // same object, other method stays
    e.Unsubscribe(h);
    e.Unsubscribe(&b, &Listener::Other);  // never subscribed: no effect
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{201, -1}));

    Event<int> copy = e;  // a copy starts without listeners
    EXPECT_FALSE(copy.HasListeners());
}

TEST(Event, ListenersAddedOrRemovedWhileRaisingTakeEffectAsExpected) {
    Event<> e;
    std::vector<std::string> log;
    // Captured by reference because the handle exists only after the second Subscribe; the first
    // listener reads it later, during Invoke.
    ListenerHandle second = 0;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);
        e.Subscribe([&] { log.push_back("late"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Invoke();
    // "second" was removed before its turn, and "late" joined too late for this raise.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    e.Clear();
    e.Invoke();
    EXPECT_TRUE(log.empty());
}

TEST(Random, DrawsStayInTheirRangesAndASeedRepeatsTheRun) {
    Random r(42);
    std::map<int, int> seen;
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        ++seen[r.Range(2, 5)];
        const float f = r.Range(-0.2f, 0.2f);
        ASSERT_GE(f, -0.2f);
        ASSERT_LE(f, 0.2f);
        const float v = r.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // The upper bound is excluded, so 2, 3 and 4 share the 20000 draws, about 6666 each.
    for (const auto& [k, n] : seen) EXPECT_NEAR(n, 20000 / 3, 400) << k;
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random(3).Range(5, 5), 5);  // an empty range gives its start

    Random a(7);
    Random b(7);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}
