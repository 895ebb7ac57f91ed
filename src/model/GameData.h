// The runtime game record shared by every system: the scene's key components, the lists
// systems walk, the player's current modifiers, the loot pool and a few flags. Created at
// every start-up, never saved. Also the one way the game sends analytics events.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/IInjectable.h"
#include "model/ComponentsForward.h"
#include "model/Enums.h"
#include "model/MovementHolds.h"
#include "model/TutorialActions.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts {

// Dollars paid per unit of a loot type.
struct Exchange {
    LootType type = LootType::Things;
    int count = 0;
};

class GameData : public Corvane::IInjectable {
public:
    MovementHolds movementHolds;
    int countDangerousEnemies = 0;
    Components::PlayerComponent* playerComponent = nullptr;
    Components::ArrowComponent* arrowComponent = nullptr;
    std::map<PlayerUpgradeType, float> upgradeModifiers;
    Components::PrisonCellComponent* currentPrisonCell = nullptr;
    Components::BusinessUnlockComponent* businessUnlockComponent = nullptr;
    Components::PopUpCanvasComponent* popUpCanvasComponent = nullptr;
    Components::SafeComponent* safeComponent = nullptr;
    std::vector<Components::EnemyComponent*> movableEnemies;
    std::vector<Components::EnemyComponent*> attackEnemies;
    std::vector<Components::InteractiveEnemyComponent*> interactiveEnemies;
    std::vector<Components::SpawnPointComponent*> spawnPointComponents;
    std::vector<Components::NPCPointComponent*> npcPointComponents;
    std::vector<Components::PrisonCellComponent*> prisonCells;
    std::vector<Components::ZoneComponent*> zones;
    std::vector<Components::ShopComponent*> shopComponents;
    std::vector<Components::ProductionComponent*> productionComponents;
    std::vector<Components::CustomerComponent*> couriers;
    std::vector<Exchange> exchanges;
    Tutorial::TutorialActions tutorialActions;
    std::deque<Components::ItemComponent*> lootPool;
    platform::SceneNode* poolParent = nullptr;

    // The character moves only while nothing holds it.
    bool CanMove() const { return !movementHolds.Any(); }

    // Sends a named custom event to the analytics service, without parameters.
    static void Event(std::string_view name);
    // Where events go: the analytics outbox in the game; a capture in tests.
    static void AnalyticsSink(std::function<void(std::string_view)> sink);
};

}  // namespace Source::Scripts
