// A picture by name, with the size it was drawn at: what images and world sprites show, and
// what "resize to the native size" uses.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace platform {

struct SpriteRef {
    std::string id;                // the picture's file stem under assets/, "" for none
    glm::vec2 nativeSize{100.0f};  // [Units: px] [Limit: > 0]
    bool operator==(const SpriteRef&) const = default;
};

}  // namespace platform
