// The base of everything attached to a scene object. The engine calls the hooks; a component
// overrides only those it needs, and the scene lists it only for those (found at compile time).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/RoutineHandle.h"
#include "platform/Subscription.h"

namespace platform {

class CloneMap;
class Engine;
class Routine;
class Scene;
class SceneNode;
class SceneObject;
class Tween;

class Component {
public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    SceneNode& Node() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void Enabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Lower runs first for Start, Update, LateUpdate and FixedUpdate. [Default: 0]
    int ExecutionOrder() const { return executionOrder_; }

    // The first component of class T on this object. Where it is called needs
    // platform/SceneObject.h: Owner only puts off the lookup until then.
    template <class T, class Owner = SceneObject>
    T* GetComponent() const {
        return static_cast<Owner*>(object_)->template GetComponent<T>();
    }

    // Runs the routine at once up to its first wait; it belongs to this component's object
    // and ends for good when that object is deactivated or destroyed. An inactive object
    // cannot start one: the result is then the null handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // Plays the tween (or sequence) as this component's object's: it ends, without its
    // completion, when that object or the target's object is destroyed (so with the scene).
    // It runs whether or not either is active.
    Tween& PlayTween(std::unique_ptr<Tween> tween);

    // Hooks. Awake and OnEnable run when the object first becomes active in the scene;
    // Start once before the object's first frame; OnDestroy when the destruction takes effect.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    // Called on a copy made by Clone: repoint references into the template at the copy.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    Component() = default;
    explicit Component(int executionOrder) : executionOrder_(executionOrder) {}
    // A copy starts a life of its own: same settings, not attached, not started.
    Component(const Component& other)
        : enabled_(other.enabled_), executionOrder_(other.executionOrder_) {}

    // The component's listeners on events and the bus: they leave with it.
    Subscriptions subscriptions;

private:
    friend class SceneObject;
    friend class Scene;

    using Copier = std::unique_ptr<Component> (*)(const Component&);

    SceneObject* object_ = nullptr;
    Copier copier_ = nullptr;
    std::uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
    bool hasFixedUpdate_ = false;
    int executionOrder_ = 0;
};

}  // namespace platform
