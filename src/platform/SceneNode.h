// The transform of a scene object: local position, rotation and scale relative to its parent,
// with world values derived on demand. +Z is forward, +Y up, angles in degrees.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class SceneObject;

class SceneNode {
public:
    explicit SceneNode(SceneObject& owner) : object_(&owner) {}

    SceneObject& Object() const { return *object_; }
    SceneNode* Parent() const;

    glm::vec3 LocalPosition() const { return localPosition_; }
    void LocalPosition(glm::vec3 p) {
        localPosition_ = p;
        Touch();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void LocalRotation(glm::quat q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void LocalScale(glm::vec3 s) {
        localScale_ = s;
        Touch();
    }
    void LocalScale(float s) { LocalScale(glm::vec3(s)); }
    glm::vec3 LocalEulerAngles() const;
    void LocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void Position(glm::vec3 world);
    glm::quat Rotation() const;
    void Rotation(glm::quat world);
    glm::vec3 EulerAngles() const;
    void EulerAngles(glm::vec3 degrees);
    // World scale, component-wise; exact while scales along the chain are uniform.
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void LookAt(glm::vec3 worldPoint, glm::vec3 up = {0, 1, 0});

    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // Moves the object under another parent (nullptr: a root); keepWorld keeps where it stands.
    void SetParent(SceneNode* parent, bool keepWorld = true);

    // Every change of a node (a local value, its parent) takes the next tick of one clock: what
    // was computed from world values at Now() still holds while UnchangedSince(that tick).
    static std::uint64_t Now() { return clock_; }
    bool UnchangedSince(std::uint64_t tick) const;
    int ChildCount() const;
    SceneNode& GetChild(int index) const;
    int SiblingIndex() const;
    void SiblingIndex(int index);

private:
    friend class SceneObject;
    friend class Scene;

    // World values are kept once computed, until this node or an ancestor changes (a local
    // value or its parent): every change takes the next tick of one clock, so a kept value is
    // good while no node up the chain changed after it was computed.
    void Touch() { changedAt_ = ++clock_; }

    static inline std::uint64_t clock_ = 0;

    SceneObject* object_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t changedAt_ = ++clock_;
    mutable std::uint64_t matrixAt_ = 0;  // 0: none kept
    mutable glm::mat4 matrix_{1.0f};
    mutable std::uint64_t rotationAt_ = 0;
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Unity-style Euler order: roll about Z, then pitch about X, then yaw about Y.
glm::quat QuatFromEuler(glm::vec3 degrees);
glm::vec3 EulerFromQuat(glm::quat q);
// The rotation that turns +Z towards direction (a zero direction gives identity).
glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = {0, 1, 0});

}  // namespace platform
