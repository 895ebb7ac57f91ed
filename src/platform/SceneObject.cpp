/*
 * Keeps the scene tree and the state that depends on it in step. An object's owning pointer sits
 * in its parent's `children_` or in the scene's `roots_`, and reparenting or reordering moves that
 * pointer between or within these lists. Each object caches whether it is effectively active, so
 * activation and reparenting recompute the cache down the subtree before telling the scene.
 */
#include "platform/SceneObject.h"

#include <algorithm>
#include <cassert>

#include "platform/Scene.h"

namespace platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), node_(*this), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool was = activeInHierarchy_;
    UpdateActiveInHierarchy(parentActive);
    // The scene hears only of a change in the effective state. Switching on an object under an
    // inactive parent sets `activeSelf_` but calls neither hook.
    if (was && !activeInHierarchy_) scene_->OnDeactivated(*this);
    if (!was && activeInHierarchy_) scene_->OnActivated(*this);
}

// Children receive the result just computed, not the caller's value, so one inactive ancestor
// turns off all below it while their own `activeSelf_` stays as it was.
void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) c->UpdateActiveInHierarchy(activeInHierarchy_);
}

SceneObject* SceneObject::Child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent) {
    assert((!parent || !parent->IsDescendantOf(*this)) && "an object cannot move under itself");
    assert((!parent || &parent->GetScene() == scene_) && "parents must share a scene");
    if (parent == this) return;
    const bool was = activeInHierarchy_;
    // `self` holds ownership between the two lists; without it the object would be destroyed
    // halfway through the move.
    std::unique_ptr<SceneObject> self = scene_->Detach(*this);
    parent_ = parent;
    node_.Touch();  // its world values change with the parent
    auto& siblings = parent ? parent->children_ : scene_->roots_;
    siblings.push_back(std::move(self));
    if (parent) persistent_ = false;
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    if (parent && parent->isTemplate_) isTemplate_ = true;
    if (was && !activeInHierarchy_) scene_->OnDeactivated(*this);
    if (!was && activeInHierarchy_) scene_->OnActivated(*this);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    const int from = SiblingIndex();
    const int last = static_cast<int>(siblings.size()) - 1;
    // The target is a position in the list after removal: in [A, B, C], moving A to 2 erases it,
    // leaving [B, C], then inserts at the end for [B, C, A].
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    scene_->OrderChanged();
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    // The walk starts at the object itself, so an object counts as its own descendant.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::DontDestroyOnLoad() {
    if (parent_) SetParent(nullptr);
    persistent_ = true;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before registration, so the scene never receives a component without its
    // object.
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->Register(c);
    return c;
}

}  // namespace platform
