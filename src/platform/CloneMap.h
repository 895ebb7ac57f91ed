// What Clone copied to what: lets a copied component repoint references that aimed inside the
// template at the matching part of the copy. References to outside the template stay as they are.
#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/SceneNode.h"
#include "platform/SceneObject.h"

namespace platform {

class CloneMap {
public:
    void Add(const SceneObject& from, SceneObject& to) { objects_[&from] = &to; }
    void Add(const Component& from, Component& to) { components_[&from] = &to; }

    SceneObject* Find(const SceneObject* from) const {
        const auto it = objects_.find(from);
        return it == objects_.end() ? nullptr : it->second;
    }

    template <class T>
    void Remap(T*& ref) const {
        if (!ref) return;
        if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
            if (SceneObject* o = Find(ref)) ref = o;
        } else if constexpr (std::is_same_v<std::remove_const_t<T>, SceneNode>) {
            if (SceneObject* o = Find(&ref->Object())) ref = &o->Node();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Remap takes objects, nodes, components");
            const auto it = components_.find(ref);
            if (it != components_.end()) ref = dynamic_cast<T*>(it->second);
        }
    }

    template <class T>
    void Remap(std::vector<T*>& refs) const {
        for (auto& r : refs) Remap(r);
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace platform
