// An object of the scene tree: a name, a tag, an active flag, its transform and its components.
// The scene owns objects; a parent owns its children; everything else holds plain pointers.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneNode.h"

namespace platform {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& GetScene() const { return *scene_; }
    SceneNode& Node() { return node_; }
    const SceneNode& Node() const { return node_; }

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* Child(std::string_view name) const;
    // Moves this object (with its subtree) to the end of parent's children, or to the roots.
    void SetParent(SceneObject* parent);
    int SiblingIndex() const;
    void SiblingIndex(int index);
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Kept when another scene is loaded; only a root object can be kept.
    void DontDestroyOnLoad();
    bool SurvivesSceneLoad() const { return persistent_; }
    bool DestroyPending() const { return destroyPending_; }
    // A prefab kept in the scene for Clone: left out of queries and never run.
    bool IsTemplate() const { return isTemplate_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    // This object, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class Scene;

    Component& Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    Scene* scene_;
    SceneNode node_;
    std::string name_;
    std::string tag_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool isTemplate_ = false;
};

// A component class may watch its own creation: if it declares
// `template <class Self> static void ComponentAdded(Self&)`, AddComponent<T> calls it with
// T = the concrete class, so a base can record facts about the class at compile time.
template <class T>
concept WatchesComponentAdded = requires(T& t) { T::template ComponentAdded<T>(t); };

namespace detail {
template <class T>
std::unique_ptr<Component> CopyComponent(const Component& c) {
    return std::make_unique<T>(static_cast<const T&>(c));
}
}  // namespace detail

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    Component& c = *owned;
    if constexpr (std::is_copy_constructible_v<T>) c.copier_ = &detail::CopyComponent<T>;
    // A hook is listed only where the class (or a base below Component) overrides it.
    c.hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    c.hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    c.hasFixedUpdate_ = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    if constexpr (WatchesComponentAdded<T>) T::template ComponentAdded<T>(static_cast<T&>(c));
    Attach(std::move(owned));
    return static_cast<T&>(c);
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

}  // namespace platform
