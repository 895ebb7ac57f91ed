// One main-loop frame with 1,000 objects whose components update, 1,000 running tweens and
// 1,000 routines waiting on a timer.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

using namespace platform;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += GetEngine().GetTime().deltaTime;
        Node().LocalEulerAngles({0, angle, 0});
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
        auto& s = o.AddComponent<Spinner>();
        s.StartRoutine(Sleeper());
        engine.Tweens().Play(ScaleTo(o.Node(), 2.0f, 1e9f));
    }
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
}

}  // namespace

// Time per iteration is the cost of one frame.
BENCHMARK(FrameWithThousands)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
