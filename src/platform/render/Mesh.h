// The shape a mesh renderer draws: one of the built-in primitives (unit size, centred on the
// node) or a small mesh built by the content, in the node's local space.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace platform {

enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad, Built };

struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle, clockwise seen from outside
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace platform
