// The physics service: Bullet's world under our bodies and colliders. The engine calls
// PhysicsStep once per fixed step, after the FixedUpdate hooks: the world takes the poses of
// kinematic bodies and static colliders from their nodes, steps, writes simulated poses back,
// then diffs the overlapping pairs and tells the objects' ContactReceivers (exits, then enters).
// Add it to the engine (`engine.AddService(world)`) before the scene is built; components find
// it there. Axes: y up, metres, seconds, kilograms.
#pragma once

#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "platform/EngineService.h"

namespace platform {

class Collider;
class PhysicsBody;

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // [Units: m/s^2]
    float staticFriction = 0.5f;            // friction of level geometry [Limit: >= 0]
};

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float dt) override;

    glm::vec3 Gravity() const;
    void Gravity(glm::vec3 g);

    std::size_t BodyCount() const;
    std::size_t ColliderCount() const;
    // Pairs overlapping after the last step (trigger overlaps and solid contacts).
    std::size_t PairCount() const;
    // Whether the two colliders overlapped after the last step, as their receivers last heard.
    bool Touching(const Collider& a, const Collider& b) const;

private:
    friend class Collider;
    friend class PhysicsBody;

    // Called by the components.
    void Join(Collider& c);
    void Leave(Collider& c);
    void Changed(Collider& c);
    PhysicsBody* BodyOf(const Collider& c) const;
    void Join(PhysicsBody& b);
    void Leave(PhysicsBody& b);
    void Changed(PhysicsBody& b);
    glm::vec3 VelocityOf(const PhysicsBody& b) const;
    glm::vec3 AngularVelocityOf(const PhysicsBody& b) const;
    void SetLinearVelocity(PhysicsBody& b, glm::vec3 v);
    void SetAngularVelocity(PhysicsBody& b, glm::vec3 w);
    void AddImpulse(PhysicsBody& b, glm::vec3 impulse);
    bool IsSleeping(const PhysicsBody& b) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
