// The Loading state's one system: it fills the game record with the scene's key components
// and lists, refreshes the HUD and moves the game on to the Game state.
#pragma once

#include "framework/GameSystemWithScreen.h"
#include "model/GameUI.h"

namespace Source::Scripts::Systems {

class LoadingSystem : public Corvane::GameSystemWithScreen<UI::GameUI> {
public:
    void OnInit() override;
};

}  // namespace Source::Scripts::Systems
