// A waypoint roaming enemies walk to and stand on, facing its direction on arrival.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Components {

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
