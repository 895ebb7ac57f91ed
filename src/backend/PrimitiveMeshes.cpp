/*
 * Builds vertex and index lists in memory, ready to upload. The built-in shapes push vertices with
 * outward normals first and then join them through AddTriangle, which settles the winding from
 * those normals. Spheres and capsules share one generator whose segment count can be lowered, and
 * RoundSegmentsFor picks that count from the size on screen. BuiltMeshData goes the other way: it
 * keeps the content's winding and derives flat normals from it.
 */
#include "backend/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace backend {

namespace {

constexpr int kSegments = kRoundSegments;  // around the Y axis, for the cylinder


// The game's meshes (and so ours) count a triangle as front-facing when it is wound clockwise
// seen from outside, which with GLM's cross product means cross(b - a, c - a) points out.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = m.vertices[a].position;
    const glm::vec3 face = glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa);
    const glm::vec3 out = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
    // The corners may come in either order: the summed normals say which side is out, and a
    // triangle facing the other way has two corners swapped. All three vertices must already be
    // pushed with their normals.
    if (glm::dot(face, out) < 0.0f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// The corners must go round the edge in order, since the quad is cut along the line from a to c.
void AddQuad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

std::uint32_t Push(MeshData& m, glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, n});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A flat square of side `size` centred at `centre`, facing `normal`, spanned by u and v.
void AddFace(MeshData& m, glm::vec3 centre, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
    // u and v are half edges: Plane's, 5 long, give a side of 10.
    const std::uint32_t a = Push(m, centre - u - v, normal);
    const std::uint32_t b = Push(m, centre + u - v, normal);
    const std::uint32_t c = Push(m, centre + u + v, normal);
    const std::uint32_t d = Push(m, centre - u + v, normal);
    AddQuad(m, a, b, c, d);
}

MeshData Cube() {
    MeshData m;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 n = axes[i];
        const glm::vec3 u = axes[(i + 1) % 3] * 0.5f;
        const glm::vec3 v = axes[(i + 2) % 3] * 0.5f;
        AddFace(m, n * 0.5f, n, u, v);
        // The opposite face reuses u and v, so its corners run the wrong way round until
        // AddTriangle swaps them. Each face has four vertices of its own, 24 in all, which keeps
        // the edges hard.
        AddFace(m, -n * 0.5f, -n, u, v);
    }
    return m;
}

// A sphere of radius 0.5 whose upper half is lifted and lower half lowered by `stretch`:
// 0 gives the sphere, 0.5 the 2 m capsule.
MeshData StretchedSphere(float stretch, int segments) {
    MeshData m;
    const int rings = RoundRingsFor(segments);
    const int half = rings / 2;
    // The equator ring appears twice when stretched, once for each cap.
    std::vector<int> ringLatitudes;
    // For a capsule of 20 segments rings is 12, and the rows are 0 to 6 followed by 6 to 12: 14
    // rows where the sphere has 13.
    for (int r = 0; r <= rings; ++r) {
        ringLatitudes.push_back(r);
        if (stretch > 0.0f && r == half) ringLatitudes.push_back(r);
    }
    const int rows = static_cast<int>(ringLatitudes.size());
    for (int row = 0; row < rows; ++row) {
        const int r = ringLatitudes[static_cast<std::size_t>(row)];
        // In that capsule row 6 is the upper equator, lifted by 0.5, and row 7 the lower one,
        // dropped by 0.5; the strip between them is the 1 m straight side.
        const bool upper = stretch > 0.0f ? (row <= half) : true;
        const float theta = glm::pi<float>() * static_cast<float>(r) / rings;  // from the top
        const float y = std::cos(theta);
        const float ring = std::sin(theta);
        const float lift = stretch > 0.0f ? (upper ? stretch : -stretch) : 0.0f;
        // The first column is pushed again at the end, so each row holds segments + 1 vertices and
        // the faces need no wrap-around.
        for (int s = 0; s <= segments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / segments;
            const glm::vec3 n{ring * std::sin(phi), y, ring * std::cos(phi)};
            Push(m, n * 0.5f + glm::vec3(0, lift, 0), n);
        }
    }
    const auto at = [segments](int row, int s) { return static_cast<std::uint32_t>(row * (segments + 1) + s); };
    for (int row = 0; row + 1 < rows; ++row)
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = at(row, s), b = at(row, s + 1), c = at(row + 1, s + 1), d = at(row + 1, s);
            if (m.vertices[a].position == m.vertices[b].position)
                AddTriangle(m, a, c, d);  // a pole: the top row is one point
            else if (m.vertices[c].position == m.vertices[d].position)
                AddTriangle(m, a, b, c);
            else
                AddQuad(m, a, b, c, d);
        }
    return m;
}

MeshData Cylinder() {
    MeshData m;
    for (int s = 0; s <= kSegments; ++s) {
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
        const glm::vec3 n{std::sin(phi), 0.0f, std::cos(phi)};
        Push(m, n * 0.5f + glm::vec3(0, 1, 0), n);
        Push(m, n * 0.5f - glm::vec3(0, 1, 0), n);
    }
    for (int s = 0; s < kSegments; ++s) {
        const auto i = static_cast<std::uint32_t>(2 * s);
        // Even indices are the top rim, odd ones the bottom: the first quad is 0, 2, 3, 1.
        AddQuad(m, i, i + 2, i + 3, i + 1);
    }
    for (const float y : {1.0f, -1.0f}) {
        // The caps repeat the rim with normals along Y; sharing the wall's vertices would shade
        // the edge as if it were round.
        const glm::vec3 n{0, y, 0};
        const std::uint32_t centre = Push(m, {0, y, 0}, n);
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
            Push(m, {0.5f * std::sin(phi), y, 0.5f * std::cos(phi)}, n);
        }
        for (int s = 0; s < kSegments; ++s)
            AddTriangle(m, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s));
    }
    return m;
}

MeshData Plane() {
    MeshData m;
    AddFace(m, glm::vec3(0.0f), {0, 1, 0}, {5, 0, 0}, {0, 0, 5});
    return m;
}

MeshData Quad() {
    MeshData m;
    AddFace(m, glm::vec3(0.0f), {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
    return m;
}

}  // namespace

MeshData PrimitiveMesh(platform::Primitive shape) {
    switch (shape) {
        case platform::Primitive::Cube: return Cube();
        case platform::Primitive::Sphere: return StretchedSphere(0.0f, kRoundSegments);
        case platform::Primitive::Capsule: return StretchedSphere(0.5f, kRoundSegments);
        case platform::Primitive::Cylinder: return Cylinder();
        case platform::Primitive::Plane: return Plane();
        case platform::Primitive::Quad: return Quad();
        case platform::Primitive::Built: break;
    }
    return {};
}

MeshData RoundMesh(platform::Primitive shape, int segments) {
    if (shape != platform::Primitive::Sphere && shape != platform::Primitive::Capsule) return {};
    return StretchedSphere(shape == platform::Primitive::Capsule ? 0.5f : 0.0f, segments);
}

// Integer division throughout, rounding an odd count up to even: 12 segments give 36 / 5 = 7, then
// 8 / 2 * 2 = 8.
int RoundRingsFor(int segments) { return std::max(4, (segments * 3 / 5 + 1) / 2 * 2); }

int RoundSegmentsFor(float aroundPixels, float overPixels) {
    // A chord spanning `step` radians of an ellipse falls inside it by at most its largest
    // semi-axis times 1 - cos(step / 2).
    const auto sag = [](float radius, int steps, float span) {
        return radius * (1.0f - std::cos(span / static_cast<float>(2 * steps)));
    };
    // Coarsest first, so the first that fits has the fewest segments. For a sphere of 10 pixels
    // radius, 8 segments miss by about 0.76; 12 miss by 0.34 around and, with 8 rings, by 0.19
    // over the poles, so 12 is taken.
    for (const int segments : kCoarseRoundSegments)
        if (sag(aroundPixels, segments, glm::two_pi<float>()) <= kRoundErrorPixels &&
            sag(overPixels, RoundRingsFor(segments), glm::pi<float>()) <= kRoundErrorPixels)
            return segments;
    return kRoundSegments;
}

MeshData BuiltMeshData(const platform::Mesh& mesh) {
    MeshData m;
    const std::size_t count = mesh.vertices.size();
    // Leftover indices that make no whole triangle are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        if (ia >= count || ib >= count || ic >= count) continue;
        const glm::vec3 a = mesh.vertices[ia], b = mesh.vertices[ib], c = mesh.vertices[ic];
        const glm::vec3 face = glm::cross(b - a, c - a);
        const float length = glm::length(face);
        // This also keeps the division below from dividing by zero.
        if (length <= 0.0f) continue;  // a degenerate triangle shows nothing
        const glm::vec3 n = face / length;
        const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{a, n}, {b, n}, {c, n}});
        m.indices.insert(m.indices.end(), {first, first + 1, first + 2});
    }
    return m;
}

}  // namespace backend
