/*
 * Derives world placement from local values by climbing the parent chain, and turns world-space
 * writes back into local values through the parent. Nothing is pushed down to children: a change
 * stamps its own node with a new clock tick, and a later read finds that stamp while climbing and
 * recomputes. The tree itself lives in SceneObject, so parent, child and sibling calls go through
 * the owning object. Code that changes a local value must call Touch afterwards, or this node and
 * its descendants keep serving old matrices and rotations.
 */
#include "platform/SceneNode.h"

#include <cmath>

#include "platform/SceneObject.h"

namespace platform {

namespace {
constexpr glm::vec3 kForward{0, 0, 1};
constexpr glm::vec3 kRight{1, 0, 0};
constexpr glm::vec3 kUp{0, 1, 0};

// Maps an angle into [0, 360): -90 becomes 270. Values within 0.0005 of a full turn snap to 0, so
// rounding noise around zero does not read as 359.9999.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

// In Y·X·Z the third column is (cos x · sin y, -sin x, cos x · cos y), which yields pitch and yaw;
// roll comes from the second row.
glm::vec3 EulerFromQuat(glm::quat q) {
    // Inverse of the Y·X·Z composition above.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin would return NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0;
    float z = 0;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch of ±90 yaw and roll turn about the same axis, so roll stays 0 and yaw takes
        // the combined turn: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(deg.x), Wrap360(deg.y), Wrap360(deg.z)};
}

glm::quat LookRotation(glm::vec3 direction, glm::vec3 up) {
    if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(direction);
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to the direction the cross product vanishes, so another axis stands in:
    // kRight when f is nearly vertical, kUp otherwise. Looking straight up with the default up
    // gives r = +Z and u = +X.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::abs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

SceneNode* SceneNode::Parent() const {
    SceneObject* p = object_->Parent();
    return p ? &p->Node() : nullptr;
}

glm::vec3 SceneNode::LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void SceneNode::LocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Touch();
}

// Costs one step per ancestor. Tick 0 means nothing was computed yet, so it never counts as
// unchanged.
bool SceneNode::UnchangedSince(std::uint64_t since) const {
    if (since == 0) return false;
    for (const SceneNode* n = this; n; n = n->Parent())
        if (n->changedAt_ > since) return false;
    return true;
}

glm::vec3 SceneNode::Position() const {
    const SceneNode* p = Parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Only the parent's matrix is needed, since a node's own rotation and scale do not move its
// origin.
void SceneNode::Position(glm::vec3 world) {
    const SceneNode* p = Parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

glm::quat SceneNode::Rotation() const {
    const SceneNode* p = Parent();
    if (!p) return localRotation_;
    if (!UnchangedSince(rotationAt_)) {
        rotation_ = p->Rotation() * localRotation_;
        // Reading does not advance the clock, so any later change gets a strictly larger tick than
        // this one.
        rotationAt_ = clock_;
    }
    return rotation_;
}

void SceneNode::Rotation(glm::quat world) {
    const SceneNode* p = Parent();
    localRotation_ = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
    Touch();
}

glm::vec3 SceneNode::EulerAngles() const { return EulerFromQuat(Rotation()); }
void SceneNode::EulerAngles(glm::vec3 degrees) { Rotation(QuatFromEuler(degrees)); }

glm::vec3 SceneNode::LossyScale() const {
    const SceneNode* p = Parent();
    return p ? p->LossyScale() * localScale_ : localScale_;
}

glm::vec3 SceneNode::Forward() const { return Rotation() * kForward; }
glm::vec3 SceneNode::Right() const { return Rotation() * kRight; }
glm::vec3 SceneNode::Up() const { return Rotation() * kUp; }

void SceneNode::LookAt(glm::vec3 worldPoint, glm::vec3 up) {
    const glm::vec3 dir = worldPoint - Position();
    // A target at the node's own position keeps the current rotation; LookRotation alone would
    // reset it to identity.
    if (glm::dot(dir, dir) < 1e-12f) return;
    Rotation(LookRotation(dir, up));
}

glm::mat4 SceneNode::LocalToWorld() const {
    if (UnchangedSince(matrixAt_)) return matrix_;
    glm::mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation equals R · S, and column 3 adds the translation, so a
    // point is scaled, then rotated, then moved.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    const SceneNode* p = Parent();
    matrix_ = p ? p->LocalToWorld() * local : local;
    matrixAt_ = clock_;
    return matrix_;
}

glm::vec3 SceneNode::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 SceneNode::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorld) {
    // World values must be read before the move, because afterwards they derive from the new
    // parent. Without keepWorld the local values stay as they are and the object may jump.
    const glm::vec3 pos = Position();
    const glm::quat rot = Rotation();
    const glm::vec3 scale = LossyScale();
    object_->SetParent(parent ? &parent->Object() : nullptr);
    if (!keepWorld) return;
    Position(pos);
    Rotation(rot);
    const SceneNode* p = Parent();
    const glm::vec3 ps = p ? p->LossyScale() : glm::vec3(1.0f);
    // Undoes the parent's scale per axis: world scale 2 under a parent of scale 4 becomes local
    // 0.5. An axis the parent scales to 0 gets 0 instead of a division by zero.
    localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : 0, ps.y != 0 ? scale.y / ps.y : 0,
                            ps.z != 0 ? scale.z / ps.z : 0);
    Touch();
}

int SceneNode::ChildCount() const { return static_cast<int>(object_->Children().size()); }
// A bad index throws std::out_of_range; a negative one turns into a huge unsigned value and throws
// as well.
SceneNode& SceneNode::GetChild(int index) const {
    return object_->Children().at(static_cast<std::size_t>(index))->Node();
}
int SceneNode::SiblingIndex() const { return object_->SiblingIndex(); }
void SceneNode::SiblingIndex(int index) { object_->SiblingIndex(index); }

}  // namespace platform
