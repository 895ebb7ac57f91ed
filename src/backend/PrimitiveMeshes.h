// The vertex data the renderer uploads: the built-in primitives and the content's built meshes,
// with normals. Sizes follow the usual engine primitives: a 1 m cube, a sphere 1 m across, a
// capsule and a cylinder 1 m across and 2 m tall along Y, a 10 m plane facing +Y, a 1 m quad in
// the x-y plane facing -Z. Triangles are wound clockwise seen from outside, like the game's meshes.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Mesh.h"

namespace backend {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

// Primitive::Built gives an empty mesh: built meshes come through BuiltMeshData.
MeshData PrimitiveMesh(platform::Primitive shape);
// Faceted: every triangle gets its own vertices and flat normal (the low-poly look). Indices
// that point outside the vertex list are dropped with their triangle.
MeshData BuiltMeshData(const platform::Mesh& mesh);

}  // namespace backend
