#include "model/systems/LoadingSystem.h"

#include "framework/Bootstrap.h"
#include "model/GameData.h"

namespace Source::Scripts::Systems {

void LoadingSystem::OnInit() {
    if (screen) screen->UpdateValues();
    // Every Game system initialises inside this call and finds the record filled.
    Corvane::Bootstrap::ChangeGameState(Corvane::GameStateID::Game);
}

}  // namespace Source::Scripts::Systems
