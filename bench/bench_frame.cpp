// One main-loop frame with 1,000 objects whose components update, 1,000 running tweens and
// 1,000 routines waiting on a timer. The components' own work is one position nudge (a few
// additions), so the figure is the engine's: dispatch, routines, tweens.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

using namespace platform;

namespace {

struct Drifter : Component {
    void Update() override {
        SceneNode& n = Node();
        n.LocalPosition(n.LocalPosition() + glm::vec3(GetEngine().GetTime().deltaTime, 0.0f, 0.0f));
    }
};

Routine Sleeper() {
    for (;;) co_await WaitSeconds{1000.0f};
}

void FrameWithThousands(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    for (int i = 0; i < 1000; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        SceneObject& o = scene.CreateObject(std::move(name));
        auto& s = o.AddComponent<Drifter>();
        s.StartRoutine(Sleeper());
        engine.Tweens().Play(ScaleTo(o.Node(), 2.0f, 1e9f), o);
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}

}  // namespace

// Time per iteration is the cost of one frame.
BENCHMARK(FrameWithThousands)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
