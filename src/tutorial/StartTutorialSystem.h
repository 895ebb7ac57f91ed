#pragma once

#include "framework/GameSystem.h"

namespace Source::Scripts::Systems {

// Starts the tutorial when the Game state's systems initialise.
class StartTutorialSystem : public Corvane::GameSystem {
public:
    void OnInit() override;
};

}  // namespace Source::Scripts::Systems
