// What a surface looks like: plain data, shared by the renderers that use it until one of
// them asks for an instance of its own (MeshRenderer::InstanceMaterial).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace platform {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};  // linear RGBA, each in [0, 1]
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, glm::vec4 color) {
    return std::make_shared<Material>(Material{std::move(name), color});
}

}  // namespace platform
