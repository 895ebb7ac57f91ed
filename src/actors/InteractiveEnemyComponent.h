// A prisoner placed by hand: it stands, showing its objects, until the player first hits it,
// then runs around like any enemy; after a defeat it comes back to stand at its place.
#pragma once

#include <vector>

#include "actors/EnemyComponent.h"

namespace Source::Scripts::Components {

class InteractiveEnemyComponent : public EnemyComponent {
public:
    Scripts::ZoneType zoneType = Scripts::ZoneType::MainZone;
    std::vector<platform::SceneObject*> objectsToHide;
    bool isMovable = true;

    Scripts::ZoneType ZoneType() const { return zoneType; }
    bool IsHit() const { return isHit_; }
    void IsHit(bool on) { isHit_ = on; }

    void StartMoving();
    void Restart(float defaultSpeed) override;

    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool isHit_ = false;
};

}  // namespace Source::Scripts::Components
