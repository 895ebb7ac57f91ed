// One physics step of a busy prison: 30 walking characters, 200 resting items, 60 trigger volumes.
// Each iteration is one engine frame of exactly one fixed step, so time goes on: the
// characters keep walking their circles and the figure stays the same however long it runs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

struct Walker : Component {
    void FixedUpdate() override {
        const float t = static_cast<float>(GetEngine().GetTime().elapsed) + phase;
        GetComponent<PhysicsBody>()->Velocity({3.0f * std::cos(t), 0.0f, 3.0f * std::sin(t)});
    }
    float phase = 0.0f;
};

void BuildPrison(Scene& s) {
    SceneObject& floor = s.CreateObject("floor");
    floor.Node().Position({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(glm::vec3(80, 1, 80));
    for (int i = 0; i < 60; ++i) {
        SceneObject& v = s.CreateObject("volume");
        v.Node().Position({static_cast<float>(i % 10) * 7.0f - 32.0f, 1, static_cast<float>(i / 10) * 7.0f - 20.0f});
        v.AddComponent<BoxCollider>(glm::vec3(4, 2, 4), true);
    }
    for (int i = 0; i < 30; ++i) {
        SceneObject& c = s.CreateObject("character");
        c.Node().Position({static_cast<float>(i % 6) * 8.0f - 20.0f, 0, static_cast<float>(i / 6) * 8.0f - 16.0f});
        auto& body = c.AddComponent<PhysicsBody>();
        body.RotationLocks(glm::bvec3(true));
        body.Friction(0.0f);
        c.AddComponent<CapsuleCollider>(0.4f, 1.8f).Center({0, 0.9f, 0});
        c.AddComponent<SphereCollider>(1.0f, true).Center({0, 0.9f, 0});
        c.AddComponent<Walker>().phase = static_cast<float>(i);
    }
    for (int i = 0; i < 200; ++i) {
        SceneObject& item = s.CreateObject("item");
        item.Node().Position({static_cast<float>(i % 20) * 1.5f - 15.0f, 0.3f, static_cast<float>(i / 20) * 1.5f + 22.0f});
        item.AddComponent<PhysicsBody>().Mass(0.2f);
        item.AddComponent<BoxCollider>(glm::vec3(0.3f, 0.2f, 0.4f));
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine engine;
    PhysicsWorld world;
    engine.AddService(world);
    BuildPrison(engine.GetScene());
    for (int i = 0; i < 200; ++i) engine.Frame(0.02f);  // items settle, characters walk
    for (auto _ : state) engine.Frame(0.02f);
    state.counters["pairs"] = static_cast<double>(world.PairCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
