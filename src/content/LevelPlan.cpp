/*
 * Plane geometry for four-cornered footprints: containment, distance and overlap. The tests expect
 * convex corners listed in order around the outline, and the overlap test also that opposite edges
 * are parallel.
 */
#include "content/LevelPlan.h"

#include <algorithm>
#include <limits>

namespace content {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment: for p (5,4), a (0,0), b (2,0), t is 2.5,
    // cut to 1, and the distance to b is 5. A segment of no length is treated as the point a.
    const float t = len > 0.0f ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + t * ab);
}

// The footprint's extent along an axis.
glm::vec2 Project(const Footprint& f, glm::vec2 axis) {
    glm::vec2 r{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const glm::vec2 c : f.corners) {
        const float d = glm::dot(c, axis);
        r = {std::min(r.x, d), std::max(r.y, d)};
    }
    return r;
}

}  // namespace

bool Footprint::Contains(glm::vec2 p) const {
    // Convex: inside when on one side of every edge.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
        pos = pos || c > 0.0f;
        neg = neg || c < 0.0f;
    }
    // A point on an edge gives 0 there and counts as inside; either winding of the corners works.
    return !(pos && neg);
}

float Footprint::DistanceTo(glm::vec2 p) const {
    if (Contains(p)) return 0.0f;
    float d = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) d = std::min(d, SegmentDistance(p, corners[i], corners[(i + 1) % 4]));
    return d;
}

bool Footprint::Overlaps(const Footprint& other, float slack) const {
    // Separating axes: the edge normals of both boxes.
    for (const Footprint* f : {this, &other})
        for (int i = 0; i < 2; ++i) {
            const glm::vec2 edge = f->corners[i + 1] - f->corners[i];
            if (glm::dot(edge, edge) <= 0.0f) continue;
            const glm::vec2 axis = glm::normalize(glm::vec2(-edge.y, edge.x));
            const glm::vec2 a = Project(*this, axis), b = Project(other, axis);
            // Slack forgives shallow overlap: spans 0 to 2 and 1.9 to 3 count as apart with slack
            // 0.2. With slack 0, touching is not overlapping.
            if (a.y <= b.x + slack || b.y <= a.x + slack) return false;
        }
    return true;
}

bool Footprint::Holds(const Footprint& inner, float slack) const {
    return std::all_of(inner.corners.begin(), inner.corners.end(),
                       [&](glm::vec2 c) { return DistanceTo(c) <= slack; });
}

float Footprint::DistanceTo(const Footprint& other) const {
    // Needed first: two boxes crossing like a plus sign overlap with no corner inside the other.
    // Once they are apart, the shortest gap ends at a corner of one of them.
    if (Overlaps(other, 0.0f)) return 0.0f;
    float d = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) d = std::min({d, DistanceTo(other.corners[i]), other.DistanceTo(corners[i])});
    return d;
}

glm::vec2 Footprint::Middle() const { return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f; }

}  // namespace content
