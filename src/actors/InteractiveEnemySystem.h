// Prepares the hand-placed enemies, sets them running at their first hit and brings them
// back to stand at their places after a defeat.
#pragma once

#include "actors/EnemyRestartSystem.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

// Back on its feet, a hand-placed enemy stands until its next first hit.
class InteractiveEnemySystem : public EnemyRestartSystem {
public:
    void OnInit() override;
    void StartMoving(platform::SceneObject& other);
};

}  // namespace Source::Scripts::Systems
