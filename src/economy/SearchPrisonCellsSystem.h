// Fills the cells at start, follows the player into and out of them (one current cell at a
// time), and refills an emptied cell once its countdown has run out.
#pragma once

#include "framework/GameSystem.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

class SearchPrisonCellsSystem : public Corvane::GameSystem {
public:
    float spawnCellTime = 15.0f;  // refill delay after the player leaves a cell [Units: s] [Limit: > 0]

    void OnInit() override;
    void OnUpdate() override;
    void StartSpawnLoot();
    void ActivateCellLooting(platform::SceneNode& other);
    void DeactivateCellLooting(platform::SceneNode& other);
};

}  // namespace Source::Scripts::Systems
