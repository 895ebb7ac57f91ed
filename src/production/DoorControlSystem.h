// Wires every door of the scene when the game begins; the cells lock and unlock them later.
#pragma once

#include <vector>

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

class DoorControlSystem : public Corvane::GameSystem {
public:
    std::vector<Components::DoorComponent*> doors;

    void OnInit() override;
};

}  // namespace Source::Scripts::Systems
