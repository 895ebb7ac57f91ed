#pragma once

#include "platform/Scene.h"

namespace Corvane {

struct ObjectExtensions {
    // The given object if there is one, else the first of its class in the scene.
    template <class T>
    static T* FindOrUse(T* given, const platform::Scene& scene) {
        return given ? given : scene.FindFirst<T>();
    }
};

}  // namespace Corvane
