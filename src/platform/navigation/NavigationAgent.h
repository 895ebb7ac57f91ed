// A walker on the navigation mesh: it rides a Detour crowd agent and writes its object's
// position (and, while moving, its facing) after every crowd update. Disabling it takes it out
// of the crowd where it stands; enabling puts it back there. Moving its node by hand warps it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace platform {

class NavigationWorld;

// Membership in the navigation world; a copy (Clone) joins on its own.
struct NavLink {
    NavLink() = default;
    NavLink(const NavLink&) {}
    NavLink& operator=(const NavLink&) { return *this; }
    NavigationWorld* world = nullptr;
    std::uint64_t serial = 0;
};

class NavigationAgent : public Component {
public:
    NavigationAgent() = default;
    explicit NavigationAgent(float speed) : speed_(speed) {}
    ~NavigationAgent() override;

    // Top walking speed. [Units: m/s] [Limit: >= 0] [Default: 3.5]
    float Speed() const { return speed_; }
    void Speed(float metresPerSecond);
    // [Units: m/s^2] [Limit: > 0] [Default: 8]
    float Acceleration() const { return acceleration_; }
    void Acceleration(float metresPerSecond2);
    // The agent stops once this close to its destination (along its path). [Units: m]
    float StoppingDistance() const { return stoppingDistance_; }
    void StoppingDistance(float metres);
    // Size used to keep agents apart. [Units: m]
    float Radius() const { return radius_; }
    void Radius(float metres);
    // Face the way it walks. [Default: true]
    bool UpdateRotation() const { return updateRotation_; }
    void UpdateRotation(bool on) { updateRotation_ = on; }

    // Sends the agent towards the mesh point nearest to target; false when the agent is not
    // on the mesh (disabled, or standing off it) or the target is off it.
    bool SetDestination(glm::vec3 target);
    // Stops where it is and forgets the destination.
    void ResetPath();
    bool HasDestination() const;
    glm::vec3 Destination() const;

    glm::vec3 Velocity() const;  // [Units: m/s]
    // Along the path's corners from where it stands; 0 without a destination and once it has
    // arrived (it halts up to 0.05 m short, or at its stopping distance). [Units: m]
    float RemainingDistance() const;
    bool IsOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void ParamsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.4f;
    float height_ = 1.8f;
    bool updateRotation_ = true;
    NavLink link_;
};

}  // namespace platform
