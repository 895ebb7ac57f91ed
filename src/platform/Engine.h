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
    // The engine's own services (OwnedService) come after the added ones.
    template <class T>
    T* FindService() const {
        for (EngineService* s : services_)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        for (const auto& s : owned_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // A service the engine owns: made on the first request and kept until the engine goes,
    // after its scene, so the scene's last hooks still reach it. It holds state (the game
    // session's); the frame does not call it, so it can be made from inside any hook.
    template <class T>
    T& OwnedService() {
        for (const auto& s : owned_)
            if (auto* t = dynamic_cast<T*>(s.get())) return *t;
        auto made = std::make_unique<T>();
        T& service = *made;
        owned_.push_back(std::move(made));
        return service;
    }
    // The engine made last of those alive, or nullptr: how the game's static names (the
    // bootstrap's records, the bus, the screens) find the running game's session.
    static Engine* Live() { return live_; }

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

    static inline Engine* live_ = nullptr;
    Engine* previousLive_ = nullptr;  // the engine that was live before this one was made

    // Before the scene, so it is destroyed after it: components reach their services to the end.
    std::vector<std::unique_ptr<EngineService>> owned_;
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
