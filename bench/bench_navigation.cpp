// One crowd update with 30 agents walking across a level with obstacles.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationWorld.h"

using namespace platform;

namespace {

// The boxes are a centre and a size. The five walls at z = 0 are 6 m wide and stand 10 m apart, so
// 4 m gaps remain between them: the first covers x = -23 to -17, the next -13 to -7.
NavMeshSource Level() {
    NavMeshSource s;
    s.floors.push_back({{0, -0.5f, 0}, {60, 1, 60}});
    for (int i = 0; i < 5; ++i)
        s.obstacles.push_back({{static_cast<float>(i) * 10.0f - 20.0f, 1, 0}, {6, 2, 0.4f}});
    s.obstacles.push_back({{0, 1, 15}, {30, 2, 0.4f}});
    return s;
}

void BM_CrowdUpdate(benchmark::State& state) {
    Engine engine;
    NavigationWorld nav;
    engine.AddService(nav);
    nav.Bake(Level());
    std::vector<NavigationAgent*> agents;
    for (int i = 0; i < 30; ++i) {
        SceneObject& o = engine.GetScene().CreateObject("agent");
        // Three rows of ten: agent 27 starts at x = 7 * 4 - 18 = 10, z = -20 + 2 * 2 = -16.
        o.Node().Position({static_cast<float>(i % 10) * 4.0f - 18.0f, 0, -20.0f + static_cast<float>(i / 10) * 2.0f});
        agents.push_back(&o.AddComponent<NavigationAgent>(3.0f));
    }
    int round = 0;
    // Even rounds send the agents to z = 22, odd ones back to z = -22, so each trip crosses the
    // walls. Agents of one column share a target and crowd each other.
    const auto sendAll = [&] {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            const float side = (round % 2) ? -1.0f : 1.0f;
            agents[i]->SetDestination({static_cast<float>(i % 10) * 4.0f - 18.0f, 0, 22.0f * side});
        }
        ++round;
    };
    sendAll();
    for (int i = 0; i < 50; ++i) nav.PhysicsStep(0.02f);
    int steps = 0;
    for (auto _ : state) {
        nav.PhysicsStep(0.02f);
        // Every 10 s of simulated time; this call is timed with the steps.
        if (++steps % 500 == 0) sendAll();  // keep them walking
    }
}
BENCHMARK(BM_CrowdUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
