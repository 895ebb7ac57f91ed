// The main loop. One frame, in order: the continuations queued during the previous frame,
// pending Starts, the fixed 0.02 s physics steps (FixedUpdate hooks, then the physics service),
// Update, routines, tweens, LateUpdate, the services' after-late and frame-end work, rendering,
// then destructions and a requested scene load take effect.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/Time.h"

namespace platform {

// Held by pointer, so that a change to one of them rebuilds only the files that use it.
class EngineService;
class Random;
class RoutineScheduler;
class Scene;
class SceneObject;
class TweenManager;

struct EngineSettings {
    float fixedDeltaTime = 0.02f;      // [s] [Limit: > 0]
    int maxFixedStepsPerFrame = 8;     // catch-up cap; a slower frame drops the backlog [Limit: >= 1]
    std::uint64_t seed = 0x5eedULL;    // the random generator's seed
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene& GetScene() { return *scene_; }
    const Time& GetTime() const { return time_; }
    Random& Rng() { return *random_; }
    RoutineScheduler& Routines() { return *routines_; }
    TweenManager& Tweens() { return *tweens_; }

    // Queues work for the start of the next frame.
    void Post(std::function<void()> continuation);

    // Services are called in the order they were added; the engine does not own them.
    void AddService(EngineService& service);
    void RemoveService(EngineService& service);
    // The first added service of class T (or derived from it), or nullptr: how components
    // reach the screen, the input source, the preferences store and the like.
    template <class T>
    T* FindService() const {
        for (EngineService* s : services_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

    void RegisterScene(int index, SceneBuilder builder);
    bool HasScene(int index) const { return builders_.count(index) > 0; }
    // Outside a frame the scene is replaced at once; inside one, at the end of that frame.
    void LoadScene(int index);

    // Advances the game by one frame of dt seconds.
    void Frame(float dt);
    bool InFrame() const { return inFrame_; }

    // Called by the scene.
    void OnObjectDeactivated(SceneObject& object);
    void OnObjectDestroyed(SceneObject& object);

private:
    void RunContinuations();
    void RunFixedSteps(float dt);
    void LoadNow(int index);

    EngineSettings settings_;
    Time time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::function<void()>> continuations_;
    std::vector<EngineService*> services_;
    std::map<int, SceneBuilder> builders_;
    double fixedAccumulator_ = 0.0;
    int pendingScene_ = -1;
    bool inFrame_ = false;
};

}  // namespace platform
