/*
 * Looks up the scene's components by type and stores them in the shared game record, where other
 * systems read them, such as the player config system with playerComponent. The order matters:
 * lookups and sorting come first, then the HUD refresh, and the state change last, because it
 * starts systems that rely on the record.
 */
#include "model/systems/LoadingSystem.h"

#include <algorithm>

#include "actors/ArrowComponent.h"
#include "actors/BusinessUnlockComponent.h"
#include "actors/InteractiveEnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "economy/SafeComponent.h"
#include "economy/ShopComponent.h"
#include "economy/ZoneComponent.h"
#include "economy/PopUpCanvasComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/Bootstrap.h"
#include "production/ProductionComponent.h"
#include "model/GameData.h"
#include "platform/Scene.h"

namespace Source::Scripts::Systems {

// Lookup results are stored unchecked, so code that reads a component from the record has to allow
// for one the scene lacks.
void LoadingSystem::OnInit() {
    const platform::Scene& scene = GetScene();
    game->playerComponent = scene.FindFirst<Components::PlayerComponent>();
    game->arrowComponent = scene.FindFirst<Components::ArrowComponent>(true);  // it starts hidden
    game->interactiveEnemies = scene.FindComponents<Components::InteractiveEnemyComponent>();
    game->npcPointComponents = scene.FindComponents<Components::NPCPointComponent>();
    game->spawnPointComponents = scene.FindComponents<Components::SpawnPointComponent>();
    game->zones = scene.FindComponents<Components::ZoneComponent>();
    game->safeComponent = scene.FindFirst<Components::SafeComponent>();
    game->shopComponents = scene.FindComponents<Components::ShopComponent>();
    game->prisonCells = scene.FindComponents<Components::PrisonCellComponent>();
    game->businessUnlockComponent = scene.FindFirst<Components::BusinessUnlockComponent>();
    // The last sibling is line 0: Employee levels bring the lines in from there.
    game->productionComponents = scene.FindComponents<Components::ProductionComponent>();
    std::stable_sort(game->productionComponents.begin(), game->productionComponents.end(),
                     [](const Components::ProductionComponent* a, const Components::ProductionComponent* b) {
                         return a->Object().SiblingIndex() > b->Object().SiblingIndex();
                     });
    game->popUpCanvasComponent = scene.FindFirst<Components::PopUpCanvasComponent>();
    if (screen) screen->UpdateValues();
    // Every Game system initialises inside this call and finds the record filled.
    Corvane::Bootstrap::ChangeGameState(Corvane::GameStateID::Game);
}

}  // namespace Source::Scripts::Systems
