#pragma once

#include <memory>
#include <vector>

#include "framework/FSMProcessor.h"
#include "framework/GameState.h"
#include "framework/IInstaller.h"

namespace Corvane {

// Builds the game states from the scene's state components, and the machine over them.
class GameStateInstaller : public Installer {
public:
    int Order() const override { return 1; }
    void Process() override;

    bool useArray = false;
    GameStateID firstGameState = GameStateID::Loading;
    std::vector<GameStateID> gameStatesOrder;
    std::unique_ptr<FSMProcessor<GameStateID, GameState>> fsm;
};

}  // namespace Corvane
