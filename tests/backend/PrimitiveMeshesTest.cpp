#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

// The renderer swaps a small sphere or capsule for a coarse one without changing its bounds,
// its shadow or its outline: the coarse meshes must keep the full one's box and winding, and
// each level must be cheaper than the next.
TEST(PrimitiveMeshes, CoarseRoundMeshesKeepTheFullBoundsAndWindingWithFewerTriangles) {
    for (const Primitive shape : {Primitive::Sphere, Primitive::Capsule}) {
        const MeshData full = backend::PrimitiveMesh(shape);
        std::size_t previous = 0;
        for (const int segments : backend::kCoarseRoundSegments) {
            const MeshData m = backend::RoundMesh(shape, segments);
            ASSERT_FALSE(m.indices.empty()) << segments;
            EXPECT_GT(m.indices.size(), previous) << segments;
            EXPECT_LT(m.indices.size(), full.indices.size()) << segments;
            previous = m.indices.size();
            glm::vec3 lo(1e9f), hi(-1e9f);
            int wrong = 0;
            for (const auto& v : m.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                const auto& a = m.vertices.at(m.indices[i]);
                const auto& b = m.vertices.at(m.indices[i + 1]);
                const auto& c = m.vertices.at(m.indices[i + 2]);
                if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal) <= 0.0f)
                    ++wrong;
            }
            EXPECT_EQ(wrong, 0) << segments;
            const glm::vec3 size = shape == Primitive::Capsule ? glm::vec3(1, 2, 1) : glm::vec3(1);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(hi[k] - lo[k], size[k], 1e-4f) << segments << " axis " << k;
        }
    }
    EXPECT_EQ(backend::RoundMesh(Primitive::Sphere, backend::kRoundSegments).indices.size(),
              backend::PrimitiveMesh(Primitive::Sphere).indices.size());
    EXPECT_TRUE(backend::RoundMesh(Primitive::Cube, 8).indices.empty());
}

// The detail picked for a size on screen: the coarsest whose silhouette stays within the
// allowed error both around (a circle of the radius about Y) and over the poles (steps of the
// rings), full detail for anything big. Thin tall shapes (arms, bars) are judged by each.
TEST(PrimitiveMeshes, RoundDetailIsTheCoarsestWithinHalfAPixel) {
    const auto error = [](float around, float over, int segments) {
        const float a = around * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(segments)));
        const float o = over * (1.0f - std::cos(glm::pi<float>() / static_cast<float>(2 * backend::RoundRingsFor(segments))));
        return std::max(a, o);
    };
    const float sizes[][2] = {{0.5f, 0.5f}, {3, 3},   {6.5f, 6.5f}, {6.7f, 6.7f}, {10, 10}, {14, 14},  {15, 15},
                              {25, 25},     {27, 27}, {60, 60},     {1e6f, 1e6f}, {5, 20},  {10, 40}, {20, 60}};
    for (const auto& [around, over] : sizes) {
        const int segments = backend::RoundSegmentsFor(around, over);
        if (segments != backend::kRoundSegments) {
            EXPECT_LE(error(around, over, segments), backend::kRoundErrorPixels) << around << " " << over;
        }
        for (const int coarser : backend::kCoarseRoundSegments) {
            if (coarser < segments) {
                EXPECT_GT(error(around, over, coarser), backend::kRoundErrorPixels) << around << " " << over;
            }
        }
    }
    EXPECT_EQ(backend::RoundSegmentsFor(2.0f, 2.0f), backend::kCoarseRoundSegments.front());
    EXPECT_EQ(backend::RoundSegmentsFor(100.0f, 100.0f), backend::kRoundSegments);
    // Over the poles the rings step finer than the segments around: a shape tall on screen but
    // thin gets fewer segments than a ball of its height.
    EXPECT_LT(backend::RoundSegmentsFor(5.0f, 20.0f), backend::RoundSegmentsFor(20.0f, 20.0f));
}
