// Starts the production lines the Employee level allows, delivers the player's things at a
// line's give point and hands its knives over at the take point, and brings the next line in
// with a short camera show when an Employee level is bought.
#pragma once

#include "framework/GameSystemWithScreen.h"
#include "model/GameUI.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

namespace Event_System {
class IEventData;
}

class ProductionSystem : public Corvane::GameSystemWithScreen<UI::GameUI> {
public:
    void OnInit() override;
    // Lines 0 to the Employee level work, each with what the record kept for it; the others
    // are hidden.
    void ActivateProduction();
    // Handlers of the player's interaction trigger: only production triggers count.
    void Transfer(platform::SceneNode& other);
    void StopLooting(platform::SceneNode& other);
    void OnProductionUpgrade(const Event_System::IEventData* data);
};

}  // namespace Source::Scripts::Systems
