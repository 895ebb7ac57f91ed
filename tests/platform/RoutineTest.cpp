/*
 * Runs coroutines on a component and checks on which frame they resume and what ends them. The
 * coroutines report through references to the test's locals, and the fixture advances the engine
 * at a fixed 1/60 s, so waits can be counted in whole frames. StartRoutine runs a body up to its
 * first wait, and later frames resume it until it finishes, is stopped or loses its active owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Host : Component {};

// Logs the frame number on both sides of the wait, so the difference is the wait's length in
// frames.
Routine Waits(std::vector<std::uint64_t>& log, Engine& e, float seconds) {
    log.push_back(e.GetTime().frameCount);
    co_await WaitSeconds{seconds};
    log.push_back(e.GetTime().frameCount);
}

// Counts before waiting, so the count is one for the start plus one for each frame that resumes
// it.
Routine Frames(int& count) {
    for (;;) {
        ++count;
        co_await NextFrame{};
    }
}

Routine Until(bool& flag, int& resumed) {
    co_await WaitUntil{[&] { return flag; }};
    ++resumed;
}

// Member order matters: object is made from engine and host from object, and members are
// initialised in the order they are declared.
struct Fixture : ::testing::Test {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("host");
    Host& host = object.AddComponent<Host>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
};

}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, AWaitOfSecondsResumesOnTheFrameItIsDue) {
    // Cases: (wait, frames until it resumes) at a 1/60 s frame.
    const std::vector<std::pair<float, std::uint64_t>> cases = {
        {0.05f, 3}, {0.0f, 1}, {0.016f, 1}, {0.02f, 2}, {1.0f, 60}};
    // A wait ends on the first frame at or past its time: 0.02 s is 1.2 frames of 1/60 s, so it
    // resumes on the second. A wait of 0 still costs one frame.
    for (const auto& [seconds, frames] : cases) {
        std::vector<std::uint64_t> log;
        engine.Frame(kFrame);
        host.StartRoutine(Waits(log, engine, seconds));
        ASSERT_EQ(log.size(), 1u) << "runs at once up to its first wait";
        // Longer than the longest case, 60 frames, so the routine has finished with log before log
        // goes out of scope.
        Run(70);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1] - log[0], frames) << "wait " << seconds;
    }
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrameFromTheNextFrameOn) {
    bool flag = true;
    int resumed = 0;
    host.StartRoutine(Until(flag, resumed));
    // The condition already holds, yet the routine suspends. The first test comes with the next
    // frame.
    EXPECT_EQ(resumed, 0);
    Run(1);
    EXPECT_EQ(resumed, 1);

    flag = false;
    host.StartRoutine(Until(flag, resumed));
    Run(5);
    EXPECT_EQ(resumed, 1);
    flag = true;
    Run(1);
    EXPECT_EQ(resumed, 2);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutinesForGood) {
    int count = 0;
    host.StartRoutine(Frames(count));
    Run(3);
    // One from the start and three from the frames.
    EXPECT_EQ(count, 4);
    object.SetActive(false);
    object.SetActive(true);  // coming back does not revive it
    Run(3);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(engine.Routines().Count(), 0u);

    host.StartRoutine(Frames(count));
    SceneObject& child = engine.GetScene().CreateObject("child", &object);
    auto& childHost = child.AddComponent<Host>();
    int childCount = 0;
    childHost.StartRoutine(Frames(childCount));
    object.SetActive(false);  // an ancestor going inactive counts
    Run(2);
    // Just the run at the start. The child was never switched off itself; its parent was.
    EXPECT_EQ(childCount, 1);

    object.SetActive(true);
    host.StartRoutine(Frames(count));
    engine.GetScene().Destroy(object);
    // Destroy takes effect at the end of a frame, so one has to pass before the routines are
    // counted.
    Run(1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AStoppedRoutineNeverResumesAndInactiveObjectsStartNone) {
    int count = 0;
    const RoutineHandle h = host.StartRoutine(Frames(count));
    EXPECT_TRUE(engine.Routines().IsRunning(h));
    host.StopRoutine(h);
    Run(2);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(engine.Routines().IsRunning(h));

    object.SetActive(false);
    // A handle of 0 means nothing was started. The count below stays at 1, so the body didn't even
    // run to its first wait.
    EXPECT_EQ(host.StartRoutine(Frames(count)), 0u);
    EXPECT_EQ(count, 1);
}

namespace {
// Switches its owner off from inside its own body. A coroutine may be destroyed only while it is
// suspended, so its end has to wait for the next co_await; the second increment is never reached.
Routine DeactivatesItsOwner(SceneObject& owner, int& after) {
    co_await NextFrame{};
    owner.SetActive(false);
    ++after;  // still runs to the next suspension
    co_await NextFrame{};
    ++after;
}
}  // namespace

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnEndsSafelyAtItsNextWait) {
    int after = 0;
    host.StartRoutine(DeactivatesItsOwner(object, after));
    Run(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}
