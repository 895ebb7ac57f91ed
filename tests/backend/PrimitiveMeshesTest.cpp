/*
 * Checks the vertices and indices of the built-in shapes and of meshes put together at run time.
 * Two tests walk the same table of shapes, one for winding and normals and one for bounds. The
 * last sends a hand-made mesh through BuiltMeshData, where only the usable triangle may come out.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "backend/PrimitiveMeshes.h"

using backend::MeshData;
using platform::Primitive;

namespace {

struct Shape {
    Primitive primitive;
    const char* name;
    glm::vec3 size;  // the bounds' size [Units: m]
    bool closed;
};

const Shape kShapes[] = {
    {Primitive::Cube, "cube", {1, 1, 1}, true},         {Primitive::Sphere, "sphere", {1, 1, 1}, true},
    {Primitive::Capsule, "capsule", {1, 2, 1}, true},   {Primitive::Cylinder, "cylinder", {1, 2, 1}, true},
    {Primitive::Plane, "plane", {10, 0, 10}, false},    {Primitive::Quad, "quad", {1, 1, 0}, false},
};

}  // namespace

// A wrong winding makes the renderer cull the outside and show the inside: every triangle's
// clockwise-from-outside face (cross(b - a, c - a)) must agree with its vertices' normals.
TEST(PrimitiveMeshes, AreWoundClockwiseFromOutsideWithUnitNormalsPointingOut) {
    for (const Shape& s : kShapes) {
        const MeshData m = backend::PrimitiveMesh(s.primitive);
        ASSERT_FALSE(m.indices.empty()) << s.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << s.name;
        int wrong = 0;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices.at(m.indices[i]);
            const auto& b = m.vertices.at(m.indices[i + 1]);
            const auto& c = m.vertices.at(m.indices[i + 2]);
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle without area has a zero cross product and counts as wrong too. The three
            // normals are summed because on a curved shape each one leans away from the face a
            // little.
            if (glm::dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << s.name;
        for (const auto& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << s.name;
            // The closed shapes surround the origin, so a position doubles as the outward
            // direction. The plane and the quad pass through the origin, where this product says
            // nothing.
            if (s.closed) {
                EXPECT_GE(glm::dot(v.normal, v.position), 0.0f) << s.name << ": a normal points inwards";
            }
        }
    }
}

TEST(PrimitiveMeshes, HaveTheUsualSizesCentredOnTheNode) {
    for (const Shape& s : kShapes) {
        const MeshData m = backend::PrimitiveMesh(s.primitive);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(hi[k] - lo[k], s.size[k], 1e-4f) << s.name << " axis " << k;
            // Opposite bounds of equal size add up to 0, which is what centred means here.
            EXPECT_NEAR(hi[k] + lo[k], 0.0f, 1e-4f) << s.name << " axis " << k;
        }
    }
    EXPECT_NEAR(backend::PrimitiveMesh(Primitive::Quad).vertices[0].normal.z, -1.0f, 1e-6f)
        << "a quad faces a camera looking along +Z";
}

TEST(PrimitiveMeshes, BuiltMeshesGetFlatOutwardNormalsAndLoseBrokenTriangles) {
    // One triangle of the game's winding seen from -Z, one degenerate, one out of range.
    platform::Mesh mesh;
    mesh.vertices = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {2, 2, 2}};
    // The first triangle's cross product is (0, 0, -2), hence the normal of -1 in z. The second
    // repeats corner 0, and the third asks for vertex 9 of 4.
    mesh.indices = {0, 1, 2, 0, 0, 3, 0, 1, 9};
    const MeshData m = backend::BuiltMeshData(mesh);
    ASSERT_EQ(m.indices.size(), 3u);
    for (const auto& v : m.vertices) {
        EXPECT_NEAR(v.normal.z, -1.0f, 1e-6f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-6f);
    }
}
