// Markers of the enemies' world: where an enemy is created, and the waypoints roaming
// enemies walk between.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Components {

class SpawnPointComponent : public platform::Component {
public:
    SpawnPointComponent() = default;
    // Places the marker there when it wakes.
    explicit SpawnPointComponent(glm::vec3 position) : place_(position) {}

    Scripts::ZoneType ZoneType() const { return zone_; }
    void ZoneType(Scripts::ZoneType zone) { zone_ = zone; }

    void Awake() override;

private:
    Scripts::ZoneType zone_ = Scripts::ZoneType::MainZone;
    std::optional<glm::vec3> place_;
};

class NPCPointComponent : public platform::Component {
public:
    platform::SceneNode* direction = nullptr;  // the point an enemy faces on arrival

    Scripts::ZoneType ZoneType() const { return zone_; }
    void ZoneType(Scripts::ZoneType zone) { zone_ = zone; }
    bool IsOccupied() const { return occupied_; }
    void IsOccupied(bool on) { occupied_ = on; }
    void SetOccupied(bool value) { occupied_ = value; }

    void RemapReferences(const platform::CloneMap& map) override;

private:
    Scripts::ZoneType zone_ = Scripts::ZoneType::MainZone;
    bool occupied_ = false;
};

}  // namespace Source::Scripts::Components
