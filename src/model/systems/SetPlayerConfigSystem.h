// Prepares the player when play begins: reports the very first launch, turns the bought
// upgrade levels into the modifiers other systems read (damage, seconds between hits, full
// health) and keeps them current after every purchase.
#pragma once

#include "framework/GameSystem.h"
#include "model/Enums.h"
#include "model/EventData.h"
#include "production/PlayerUpgradesConfig.h"

namespace Source::Scripts::Systems {

class SetPlayerConfigSystem : public Corvane::GameSystem {
public:
    Configs::PlayerUpgradesConfig* upgradesConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;
    // Health: the full health becomes the modifier (truncated); Weapon: the model of the
    // level is shown; Speed: nothing, it is read where it is used.
    void SetToPlayer(PlayerUpgradeType type);
    void UpdateModifier(PlayerUpgradeType type);

private:
    void OnPlayerUpgrade(const Event_System::IEventData* data);
};

}  // namespace Source::Scripts::Systems
