/*
 * Owns the scene, routines and tweens and moves them forward one frame at a time. Work that would
 * disturb a running frame is put off: posted continuations wait for the next frame, a requested
 * scene load for the end of the current one. Engines alive together are chained through
 * previousLive_, so that the live one can be found again when another goes.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/EngineService.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"

namespace platform {

namespace {
// Forgives rounding in the accumulated time, so a step that is due is not put off to the next
// frame by a tiny shortfall.
constexpr double kStepSlack = 1e-9;
}

Engine::Engine(EngineSettings settings)
    : settings_(settings),
      random_(std::make_unique<Random>(settings.seed)),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenManager>()),
      scene_(std::make_unique<Scene>(*this)) {
    assert(settings_.fixedDeltaTime > 0.0f && "the fixed step must be longer than zero");
    time_.fixedDeltaTime = settings_.fixedDeltaTime;
    previousLive_ = live_;
    live_ = this;
}

Engine::~Engine() {
    // Components hear OnDisable/OnDestroy as on any unload; routines and tweens end with them.
    // Services may already be gone (they do not belong to the engine): none is called here.
    services_.clear();
    // The scene goes first, while routines_ and tweens_ still exist, because destroyed objects are
    // reported back to both.
    scene_->Clear(true);
    routines_->StopAll();
    tweens_->Clear();
    scene_.reset();
    // Live until its scene is gone, so the scene's last hooks still reach this engine's session.
    if (live_ == this) {
        live_ = previousLive_;
    } else {
        // Unlinks an engine from inside the chain: with A, B and C made in that order, destroying
        // B makes C point to A.
        for (Engine* e = live_; e; e = e->previousLive_)
            if (e->previousLive_ == this) e->previousLive_ = previousLive_;
    }
}

void Engine::Post(std::function<void()> continuation) {
    continuations_.push_back(std::move(continuation));
}

void Engine::AddService(EngineService& service) { services_.push_back(&service); }

void Engine::RemoveService(EngineService& service) { std::erase(services_, &service); }

void Engine::RegisterScene(int index, SceneBuilder builder) {
    builders_[index] = std::move(builder);
}

void Engine::LoadScene(int index) {
    assert(HasScene(index) && "LoadScene needs a scene registered under that index");
    // A later request in the same frame replaces an earlier one.
    if (inFrame_)
        pendingScene_ = index;
    else
        LoadNow(index);
}

void Engine::LoadNow(int index) {
    for (EngineService* s : services_) s->SceneUnloading();
    scene_->Clear();
    // After Clear, so that work posted by the old scene's last hooks is dropped too.
    continuations_.clear();
    Scene& scene = *scene_;
    scene.BeginBuild();
    builders_.at(index)(scene);
    scene.EndBuild();
    for (EngineService* s : services_) s->SceneLoaded();
    DebugLog().Write("SCENE", "loaded scene " + std::to_string(index));
}

void Engine::RunContinuations() {
    std::vector<std::function<void()>> now;
    // Swapped out first, so work posted by a continuation waits for the next frame and cannot
    // disturb this loop.
    now.swap(continuations_);
    for (auto& c : now) c();
}

void Engine::RunFixedSteps(float dt) {
    fixedAccumulator_ += static_cast<double>(dt);
    const double step = static_cast<double>(settings_.fixedDeltaTime);
    int steps = 0;
    time_.inFixedStep = true;
    // With the default settings, a frame of 0.05 s runs two steps and carries about 0.01 s over.
    // One of 0.2 s stops at the cap of eight, and the 0.04 s left is dropped below.
    while (fixedAccumulator_ + kStepSlack >= step && steps < settings_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= step;
        ++steps;
        scene_->RunFixedUpdates();
        for (EngineService* s : services_) s->PhysicsStep(settings_.fixedDeltaTime);
    }
    time_.inFixedStep = false;
    if (fixedAccumulator_ >= step) fixedAccumulator_ = 0.0;  // too far behind: drop the backlog
    // The slack can let the last step take slightly more than was there.
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
}

void Engine::Frame(float dt) {
    assert(!inFrame_ && "Frame is not re-entrant");
    inFrame_ = true;
    time_.deltaTime = dt;
    time_.elapsed += static_cast<double>(dt);
    ++time_.frameCount;
    routines_->BeginFrame(time_.elapsed, time_.frameCount);

    RunContinuations();
    scene_->RunStarts();
    RunFixedSteps(dt);
    scene_->RunUpdates();
    routines_->Resume();
    tweens_->Advance(dt);
    scene_->RunLateUpdates();
    for (EngineService* s : services_) s->AfterLateUpdate(dt);
    for (EngineService* s : services_) s->FrameEnd();
    for (EngineService* s : services_) s->Render();
    scene_->FlushDestroyed();
    inFrame_ = false;

    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        pendingScene_ = -1;
        LoadNow(index);
    }
}

// Tweens are left running here, unlike on destruction, which ends both.
void Engine::OnObjectDeactivated(SceneObject&) { routines_->StopInactiveOwners(); }

void Engine::OnObjectDestroyed(SceneObject& object) {
    routines_->StopOwnedBy(object);
    tweens_->KillInvolving(object);
}

}  // namespace platform
