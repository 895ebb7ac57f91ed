// A small scene with a bootstrap, its installers and state objects, and a journal that the
// test systems write to. Its engine is the test's game session, so each test starts from none
// of another's framework state.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/GameSystem.h"
#include "framework/InjectionsInstaller.h"
#include "framework/UIManager.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace test {

using Journal = std::vector<std::string>;

// Puts a player record on the injection list, as the real player-data installer does.
struct RecordInstaller : Corvane::Installer {
    int Order() const override { return 2; }
    void Process() override { Corvane::Bootstrap::itemsToInject().push_back(&record); }
    Source::Scripts::PlayerData record;
};

struct FrameworkTest : ::testing::Test {
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    Journal journal;
    Corvane::GameConfig config;
    platform::Subscription devLog;

    bool building = true;

    // Objects are wired before any wakes, as a level builder does; Frames ends the build.
    FrameworkTest() {
        scene.BeginBuild();
        platform::DevLog().Enabled(true);
        devLog = platform::DevLog().LineWritten.Subscribe(
            [this](std::string_view line) { journal.push_back("log:" + std::string(line)); });
    }
    ~FrameworkTest() override {
        platform::DevLog().Enabled(false);
    }

    // The bootstrap object with the state, record and injection installers.
    platform::SceneObject& AddBootstrap(std::vector<Corvane::GameStateID> launch) {
        auto& root = scene.CreateObject("Bootstrap");
        root.AddComponent<Corvane::Bootstrap>().config = &config;
        auto& states = root.AddComponent<Corvane::GameStateInstaller>();
        states.useArray = true;
        states.gameStatesOrder = std::move(launch);
        root.AddComponent<RecordInstaller>();
        root.AddComponent<Corvane::InjectionsInstaller>();
        return root;
    }

    platform::SceneObject& AddState(Corvane::GameStateID id, const std::string& name) {
        auto& o = scene.CreateObject(name);
        o.AddComponent<Corvane::GameStateComponent>(id);
        return o;
    }

    void Frames(int n) {
        if (building) {
            building = false;
            scene.EndBuild();
        }
        for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    }
};

}  // namespace test
