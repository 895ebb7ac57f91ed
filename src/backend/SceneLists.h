// What the window reads every frame comes from the scene's own lists of enabled components
// (kept on enable and disable), never from a walk of the whole scene.
#pragma once

#include "platform/Scene.h"

namespace backend {

// Calls fn on each enabled component of kind T on a live, active object, in scene order.
template <class T, class Fn>
void ForEachListed(const platform::Scene& scene, Fn&& fn) {
    for (platform::Component* c : scene.TrackedInSceneOrder<T>())
        if (c->IsActiveAndEnabled()) fn(static_cast<T&>(*c));
}

// The same in no particular order, for what keeps no order (poses by controller).
template <class T, class Fn>
void ForEachListedUnordered(const platform::Scene& scene, Fn&& fn) {
    for (platform::Component* c : scene.Tracked<T>())
        if (c->IsActiveAndEnabled()) fn(static_cast<T&>(*c));
}

}  // namespace backend
