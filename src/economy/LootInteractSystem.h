// Touching loot collects it: money anywhere, things inside their cell (or anywhere once
// dropped so); each item flies onto the player and is credited when it lands.
#pragma once

#include "framework/GameSystemWithScreen.h"
#include "model/ComponentsForward.h"
#include "model/Enums.h"
#include "model/GameUI.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

class LootInteractSystem : public Corvane::GameSystemWithScreen<UI::GameUI> {
public:
    float collectAnimDuration = 0.6f;  // [Units: s]

    void OnInit() override;
    void Loot(platform::SceneNode& other);
    void Collect(Components::ItemComponent& itemComponent, LootType lootType);
    void AddToPlayerData(LootType lootType, int value);
};

}  // namespace Source::Scripts::Systems
