/*
 * Drives a whole engine by hand, frame by frame, and checks the order and timing of what a frame
 * does. Journal, a service, and Hooks, a component, write a word into one shared log as the engine
 * calls them, so a pass's place in the frame can be read from its place in the log. The other
 * tests use counters, lookups and object addresses to check the fixed step cap, posted
 * continuations, scene loading, owned services and the engine that Live returns. Frame takes the
 * elapsed seconds as an argument, so the results don't depend on a clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineService.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

using namespace platform;

namespace {

// The log belongs to the test. "physics" is pushed once per fixed step, which lets a test count
// the steps of a frame.
struct Journal : EngineService {
    std::vector<std::string>* log;
    explicit Journal(std::vector<std::string>* l) : log(l) {}
    void PhysicsStep(float) override { log->push_back("physics"); }
    void AfterLateUpdate(float) override { log->push_back("rig"); }
    void FrameEnd() override { log->push_back("commit"); }
    void Render() override { log->push_back("render"); }
};

// The log pointer is set after AddComponent returns, so the hooks overridden here are ones that
// wait for a frame. Awake or OnEnable would still find it null.
struct Hooks : Component {
    std::vector<std::string>* log = nullptr;
    void Start() override { log->push_back("start"); }
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

// Waits before it logs: StartRoutine runs the body at once up to the first wait, and a push ahead
// of it would put "routine" in the log before the frame began.
Routine Tick(std::vector<std::string>& log) {
    for (;;) {
        co_await NextFrame{};
        log.push_back("routine");
    }
}

}  // namespace

TEST(Engine, AFrameRunsItsPassesInOrder) {
    Engine engine;
    std::vector<std::string> log;
    Journal journal(&log);
    engine.AddService(journal);
    auto& o = engine.GetScene().CreateObject("o");
    auto& h = o.AddComponent<Hooks>();
    h.log = &log;
    h.StartRoutine(Tick(log));
    float v = 0;
    // Lasts 1 s against a frame of 0.02 s, so it is still under way when the frame ends and its
    // setter has logged one "tween".
    engine.Tweens().Play(FloatTo([&] { return v; }, [&](float x) { v = x; log.push_back("tween"); }, 1, 1), o);
    // Posted last and yet expected first, since continuations run before the other passes.
    engine.Post([&] { log.push_back("continuation"); });

    engine.Frame(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"continuation", "start", "fixed", "physics", "update",
                                             "routine", "tween", "late", "rig", "commit",
                                             "render"}));
}

TEST(Engine, FixedStepsAccumulateAndCatchUpAtMostToTheCap) {
    EngineSettings settings;
    settings.maxFixedStepsPerFrame = 4;
    Engine engine(settings);
    std::vector<std::string> log;
    Journal journal(&log);
    engine.AddService(journal);
    // Clears the log first, so the result is the number of physics steps in this one frame and not
    // a running total.
    const auto steps = [&](float dt) {
        log.clear();
        engine.Frame(dt);
        return std::count(log.begin(), log.end(), "physics");
    };
    // At 1/60 s a frame: 0, 1, 1 steps in the first three frames (0.0167, 0.033, 0.05 s).
    EXPECT_EQ(steps(1.0f / 60), 0);
    EXPECT_EQ(steps(1.0f / 60), 1);
    EXPECT_EQ(steps(1.0f / 60), 1);
    EXPECT_EQ(steps(1.0f), 4);    // capped, backlog dropped
    // Had the rest of the long frame been kept, this one would have hit the cap of 4 again. One
    // step shows that the time beyond the cap is gone.
    EXPECT_EQ(steps(0.02f), 1);
}

TEST(Engine, ContinuationsPostedDuringAFrameRunAtTheStartOfTheNext) {
    Engine engine;
    int ran = 0;
    engine.Post([&] {
        ++ran;
        // Posted while the continuations are being run. It must wait for the next frame: a queue
        // drained until empty would bring ran to 2 in the first frame, and a continuation that
        // reposts itself would never let the frame go on.
        engine.Post([&] { ++ran; });
    });
    engine.Frame(0.01f);
    EXPECT_EQ(ran, 1);
    engine.Frame(0.01f);
    EXPECT_EQ(ran, 2);
}

TEST(Engine, LoadingASceneReplacesItKeepingObjectsMarkedToSurvive) {
    Engine engine;
    int builds = 0;
    engine.RegisterScene(0, [&](Scene& s) {
        ++builds;
        s.CreateObject("level");
    });
    // Outside a frame the load takes effect at once, which is why "level" can be found and
    // dereferenced below without running a frame.
    engine.LoadScene(0);
    engine.GetScene().CreateObject("kept").DontDestroyOnLoad();
    engine.GetScene().CreateObject("dropped");

    struct Reloader : Component {
        void Update() override { GetEngine().LoadScene(0); }
    };
    // Sits on "level", which the reload replaces. The new "level" has no Reloader, so the scene is
    // built twice and not again on later frames.
    auto& r = engine.GetScene().Find("level")->AddComponent<Reloader>();
    (void)r;
    engine.Frame(0.01f);  // requested inside a frame: takes effect at its end
    EXPECT_EQ(builds, 2);
    EXPECT_NE(engine.GetScene().Find("kept"), nullptr);
    EXPECT_EQ(engine.GetScene().Find("dropped"), nullptr);
    // The two roots are "kept" and the newly built "level".
    EXPECT_EQ(engine.GetScene().Roots().size(), 2u);
}

namespace {

// Notes, when it goes, whether its engine's scene was already gone.
struct Ledger : EngineService {
    static inline std::vector<std::string>* log = nullptr;
    ~Ledger() override { log->push_back("ledger gone"); }
};

struct Closer : Component {
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override {
        log->push_back(GetEngine().FindService<Ledger>() ? "closed with its ledger" : "closed without");
    }
};

}  // namespace

// The game session's state rests on these: one per engine, made on first use, found like any
// service, still there for the scene's last hooks, gone with the engine.
TEST(Engine, AnOwnedServiceIsMadeOnceFoundAsAServiceAndOutlivesItsScene) {
    // Declared outside the block because the engine's shutdown, at the closing brace, still writes
    // to it.
    std::vector<std::string> log;
    Ledger::log = &log;
    {
        Engine engine;
        EXPECT_EQ(engine.FindService<Ledger>(), nullptr);
        Ledger& ledger = engine.OwnedService<Ledger>();
        EXPECT_EQ(&engine.OwnedService<Ledger>(), &ledger);
        EXPECT_EQ(engine.FindService<Ledger>(), &ledger);
        engine.GetScene().CreateObject("o").AddComponent<Closer>().log = &log;
        engine.Frame(1.0f / 60);
    }
    // The order is the point: the component's OnDestroy could still find the service, and the
    // service's destructor ran after it.
    EXPECT_EQ(log, (std::vector<std::string>{"closed with its ledger", "ledger gone"}));
    // The pointer is static and would otherwise outlast the local vector it points to.
    Ledger::log = nullptr;
}

TEST(Engine, TheLiveEngineIsTheNewestAliveWhicheverEndsFirst) {
    EXPECT_EQ(Engine::Live(), nullptr);
    {
        auto outer = std::make_unique<Engine>();
        EXPECT_EQ(Engine::Live(), outer.get());
        auto middle = std::make_unique<Engine>();
        auto inner = std::make_unique<Engine>();
        EXPECT_EQ(Engine::Live(), inner.get());
        middle.reset();  // not the newest: the others keep their places
        EXPECT_EQ(Engine::Live(), inner.get());
        inner.reset();
        // With the middle one already gone, the place falls back to outer and not to the engine
        // made just before inner.
        EXPECT_EQ(Engine::Live(), outer.get());
    }
    EXPECT_EQ(Engine::Live(), nullptr);
}
