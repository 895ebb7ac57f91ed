#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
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
    Subscriptions held;
    held += e.Subscribe(&a, &Listener::On);
    Subscription plain = e.Subscribe([&](int v) { log.push_back(v); });
    held += e.Subscribe(&b, &Listener::On);
    held += e.Subscribe(&a, &Listener::Other);
    e.Invoke(7);
    EXPECT_EQ(log, (std::vector<int>{107, 7, 207, -7}));

    log.clear();
    e.Unsubscribe(&a, &Listener::On);  // same object, other method stays
    plain.Reset();
    e.Unsubscribe(&b, &Listener::Other);  // never subscribed: no effect
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{201, -1}));

    Event<int> copy = e;  // a copy starts without listeners
    EXPECT_FALSE(copy.HasListeners());
}

TEST(Event, ListenersAddedOrRemovedWhileRaisingTakeEffectAsExpected) {
    Event<> e;
    std::vector<std::string> log;
    Subscription second;
    Subscriptions late;
    Subscription first = e.Subscribe([&] {
        log.push_back("first");
        second.Reset();
        late += e.Subscribe([&] { log.push_back("late"); });
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    e.Clear();
    e.Invoke();
    EXPECT_TRUE(log.empty());
}

// A subscription is the listener's place: it leaves when its holder goes, whichever of the
// event and the holder ends first, even in the middle of a raise.
TEST(Event, ASubscriptionEndsWithItsHolderAndSurvivesItsEvent) {
    std::vector<std::string> log;
    Event<> e;
    {
        const Subscription scoped = e.Subscribe([&] { log.push_back("scoped"); });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"scoped"}));

    Subscription moved = e.Subscribe([&] { log.push_back("moved"); });
    Subscription taken = std::move(moved);
    moved.Reset();  // moved from: holds nothing
    EXPECT_TRUE(taken.Active());
    EXPECT_EQ(e.ListenerCount(), 1u);
    taken = Subscription();  // assigning over a subscription ends it
    EXPECT_EQ(e.ListenerCount(), 0u);

    Subscription outlives;
    {
        Event<> gone;
        outlives = gone.Subscribe([] {});
    }
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();  // the event went first: nothing to leave

    // A listener that ends the object holding the event and the other subscriptions.
    auto owner = std::make_unique<Event<>>();
    auto holders = std::make_unique<Subscriptions>();
    *holders += owner->Subscribe([&] {
        log.push_back("ends all");
        holders.reset();
        owner.reset();
    });
    *holders += owner->Subscribe([&] { log.push_back("never"); });
    log.clear();
    owner->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"ends all"}));

    // Copies of a holder start with nothing, as a cloned component must subscribe for itself.
    Subscriptions original;
    original.Keep(&e, e.Subscribe([] {}));
    const Subscriptions copy = original;
    EXPECT_TRUE(copy.Empty());
    original.Drop(&log);  // another key: kept
    EXPECT_EQ(e.ListenerCount(), 1u);
    original.Drop(&e);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

// A listener that throws ends the raise, not the event: a listener that leaves afterwards is
// let go at once (what it captured is freed), as after a raise that ended normally.
TEST(Event, AThrowingListenerLeavesTheEventAbleToLetListenersGo) {
    Event<> e;
    Subscription thrower = e.Subscribe([] { throw std::runtime_error("listener failed"); });
    const auto captured = std::make_shared<int>(0);
    Subscription holder = e.Subscribe([captured] {});
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    holder.Reset();
    EXPECT_EQ(captured.use_count(), 1) << "the left listener is still kept by the event";
    thrower.Reset();
    EXPECT_FALSE(e.HasListeners());
    e.Invoke();  // nobody left to throw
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
