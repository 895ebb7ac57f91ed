// What every block of the automation state shares: rounded numbers, so that float noise
// never makes two equal games look different, names of objects that may be missing, and the
// running game systems.
#pragma once

#include <cmath>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "framework/Bootstrap.h"
#include "platform/SceneObject.h"

namespace app::state {

inline double Round(double v, double scale = 1000.0) { return std::round(v * scale) / scale; }

inline nlohmann::json Vec(glm::vec3 v) {
    return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)});
}

inline nlohmann::json Vec(glm::vec2 v) { return nlohmann::json::array({Round(v.x), Round(v.y)}); }

// The object's name, or null when there is none.
inline nlohmann::json NameOf(const platform::SceneObject* o) {
    return o ? nlohmann::json(o->Name()) : nlohmann::json(nullptr);
}

// The running system of that class, or null (between scenes, or in a level without it).
template <class T>
const T* RunningSystem() {
    const auto it = Corvane::Bootstrap::systems().find(typeid(T));
    return it == Corvane::Bootstrap::systems().end() ? nullptr : dynamic_cast<const T*>(it->second);
}

}  // namespace app::state
