// The tree of scene objects and the component registry the main loop dispatches from.
// Scene order is depth-first, siblings in order; template objects (prefabs kept in the scene
// for Clone) are left out of every query and never run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace platform {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return *engine_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }

    // A deep copy of the template (children and components) under parent, at a world
    // position and rotation. The copy is active when the template itself is.
    SceneObject& Clone(const SceneObject& original, SceneObject* parent, glm::vec3 position,
                       glm::quat rotation);
    SceneObject& Clone(const SceneObject& original, SceneObject* parent);
    // Marks the object (and its subtree) as a template: no queries, no hooks.
    void MarkAsTemplate(SceneObject& object);
    bool IsTemplate(const SceneObject& object) const;

    // Takes effect at the end of the frame (FlushDestroyed).
    void Destroy(SceneObject& object);

    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* Find(std::string_view name, bool includeInactive = true) const;
    // Calls fn on every object in scene order (templates excluded).
    void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const;
    // Walks of the whole scene (the queries above, ForEachObject) so far. They are for set-up
    // and tools; a frame should add none, and the game benchmark shows that it does not.
    std::uint64_t WalkCount() const { return walks_; }

    // Components of a kind that is looked up every frame (cameras, camera rigs) list
    // themselves here while enabled, from OnEnable and OnDisable, in the order they came.
    template <class T>
    void Track(T& component, bool enabled);
    template <class T>
    const std::vector<Component*>& Tracked() const;
    // The same list in scene order, for what is drawn or picked in that order (mesh renderers,
    // canvases). Kept sorted as components come and go; sorted again in full only after an
    // object moved in the tree (SetParent, SiblingIndex, a destroy).
    template <class T>
    const std::vector<Component*>& TrackedInSceneOrder() const;
    // Whether a comes before b in scene order: depth-first, an object's components before its
    // children, components in the order they were added.
    static bool InSceneOrder(const Component& a, const Component& b);

    // Main-loop passes.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    void FlushDestroyed();

    // Removes every object not kept across scene loads (their OnDestroy runs); with
    // includeKept, those too (the engine shutting down).
    void Clear(bool includeKept = false);
    // While building, Awake and OnEnable wait for EndBuild, so a builder can wire a whole
    // scene before any component wakes up.
    void BeginBuild();
    void EndBuild();

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& c);
    void Unregister(Component& c);
    void Wake(SceneObject& object);
    void OnActivated(SceneObject& object);
    void OnDeactivated(SceneObject& object);
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, CloneMap& map);
    void RegisterTree(SceneObject& object, const CloneMap& map);
    void DestroyNow(SceneObject& object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    void Dispatch(std::vector<Component*>& list, void (Component::*hook)());
    bool Skipped(const SceneObject& o, bool includeInactive) const {
        return o.isTemplate_ || (!includeInactive && !o.ActiveInHierarchy());
    }
    template <class T>
    void Collect(const SceneObject& o, std::vector<T*>& out, bool includeInactive) const;
    void TrackAs(std::type_index kind, Component& c, bool enabled);
    const std::vector<Component*>& TrackedAs(std::type_index kind) const;
    const std::vector<Component*>& TrackedInSceneOrderAs(std::type_index kind) const;
    // An object moved in the tree: the scene-ordered lists sort again when next read.
    void OrderChanged();

    struct TrackedList {
        std::vector<Component*> came;             // in the order they were enabled
        mutable std::vector<Component*> ordered;  // scene order, valid while sorted
        mutable bool sorted = false;
    };

    Engine* engine_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> startQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> snapshot_;
    std::unordered_map<std::type_index, TrackedList> tracked_;
    std::uint64_t nextSerial_ = 0;
    mutable std::uint64_t walks_ = 0;
    // A component may be ready to start: set whenever one is enabled (OnEnable), so frames
    // without a new component never look at the start queue.
    bool startsDue_ = false;
    int building_ = 0;
};

template <class T>
void Scene::Collect(const SceneObject& o, std::vector<T*>& out, bool includeInactive) const {
    if (Skipped(o, includeInactive)) return;
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : o.Children()) Collect(*child, out, includeInactive);
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
    ++walks_;
    std::vector<T*> out;
    for (const auto& r : roots_) Collect(*r, out, includeInactive);
    return out;
}

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
    // Scene order matters for "the first"; a full collect keeps the rule in one place.
    auto all = FindComponents<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
void Scene::Track(T& component, bool enabled) {
    TrackAs(std::type_index(typeid(T)), component, enabled);
}

template <class T>
const std::vector<Component*>& Scene::Tracked() const {
    return TrackedAs(std::type_index(typeid(T)));
}

template <class T>
const std::vector<Component*>& Scene::TrackedInSceneOrder() const {
    return TrackedInSceneOrderAs(std::type_index(typeid(T)));
}

}  // namespace platform
