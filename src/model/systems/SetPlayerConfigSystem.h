// Prepares the player when play begins: reports the very first launch, brings saved upgrade
// levels outside their tables back into them (it runs before any other system reads them),
// turns the bought upgrade levels into the modifiers other systems read (damage, seconds
// between hits, full health) and keeps them current after every purchase.
#pragma once

#include "framework/GameSystem.h"
#include "model/Enums.h"
#include "model/EventData.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/ProductionUpgradesConfig.h"

namespace Source::Scripts::Systems {

class SetPlayerConfigSystem : public Corvane::GameSystem {
public:
    Configs::PlayerUpgradesConfig* upgradesConfig = nullptr;
    Configs::ProductionUpgradesConfig* productionUpgradesConfig = nullptr;  // without it only levels below 0 are raised

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;
    // Health: the full health becomes the modifier (truncated); Weapon: the model of the
    // level is shown; Speed: nothing, it is read where it is used.
    void SetToPlayer(PlayerUpgradeType type);
    void UpdateModifier(PlayerUpgradeType type);

private:
    // Levels below 0 become 0, levels above a table's top the top, once for the whole game.
    void ClampSavedLevels();
    void OnPlayerUpgrade(const Event_System::IEventData* data);
};

}  // namespace Source::Scripts::Systems
