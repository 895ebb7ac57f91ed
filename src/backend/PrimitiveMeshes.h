// The vertex data the renderer uploads: the built-in primitives and the content's built meshes,
// with normals. Sizes follow the usual engine primitives: a 1 m cube, a sphere 1 m across, a
// capsule and a cylinder 1 m across and 2 m tall along Y, a 10 m plane facing +Y, a 1 m quad in
// the x-y plane facing -Z. Triangles are wound clockwise seen from outside, like the game's meshes.
#pragma once

#include <array>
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

// Spheres and capsules: segments around the Y axis at full detail, and the coarser counts used
// where one is small on screen. Each a multiple of 4, so a coarse mesh has the full one's bounds.
constexpr int kRoundSegments = 20;
constexpr std::array<int, 3> kCoarseRoundSegments = {8, 12, 16};  // coarsest first
// How far a coarse silhouette may fall inside the true one [Units: px]
constexpr float kRoundErrorPixels = 0.5f;

// Primitive::Built gives an empty mesh: built meshes come through BuiltMeshData.
MeshData PrimitiveMesh(platform::Primitive shape);
// A sphere or capsule with `segments` around (any other shape gives an empty mesh).
MeshData RoundMesh(platform::Primitive shape, int segments);
// Rings pole to pole for `segments` around: steps no longer than those around, an even count so
// a ring lies on the equator (where a capsule splits). 20 around gives the full sphere's 12.
int RoundRingsFor(int segments);
// The fewest segments (of kCoarseRoundSegments, else kRoundSegments) whose silhouette stays
// within kRoundErrorPixels of the round one, for a shape whose largest radius about its Y axis
// is `aroundPixels` on screen and whose largest over the poles is `overPixels`.
int RoundSegmentsFor(float aroundPixels, float overPixels);
// Faceted: every triangle gets its own vertices and flat normal (the low-poly look). Indices
// that point outside the vertex list are dropped with their triangle.
MeshData BuiltMeshData(const platform::Mesh& mesh);

}  // namespace backend
