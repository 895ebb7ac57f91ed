// Where an enemy is created; its zone picks the waypoints it walks.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "model/Enums.h"
#include "platform/Component.h"

namespace Source::Scripts::Components {

class SpawnPointComponent : public platform::Component {
public:
    SpawnPointComponent() = default;
    // Places the marker there when it wakes.
    explicit SpawnPointComponent(glm::vec3 position) : place_(position) {}

    Scripts::ZoneType ZoneType() const { return zone_; }
    void ZoneType(Scripts::ZoneType zone) { zone_ = zone; }
    // Whether the enemy made here may roll stronger than the player; a level designer turns it
    // off where a new player walks.
    bool CanDangerous() const { return canDangerous_; }
    void CanDangerous(bool on) { canDangerous_ = on; }

    void Awake() override;

private:
    Scripts::ZoneType zone_ = Scripts::ZoneType::MainZone;
    std::optional<glm::vec3> place_;
    bool canDangerous_ = true;
};


}  // namespace Source::Scripts::Components
