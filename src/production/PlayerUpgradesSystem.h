// The player upgrade shop: the window opens while the player stands in the upgrade point; a
// row's button buys the next level of its upgrade when the dollars are there, and the window
// stays open.
#pragma once

#include "model/ComponentsForward.h"
#include "model/PlayerData.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/PlayerUpgradesUIScreen.h"
#include "production/UpgradesSystem.h"

namespace Source::Scripts::Systems {

class PlayerUpgradesSystem
    : public UpgradesSystem<UI::PlayerUpgradesUIScreen, Components::PlayerUpgradePointComponent,
                            Configs::PlayerUpgradesConfig, &PlayerData::playerUpgradesData> {
public:
    void OnInit() override;

protected:
    // The slider slides to the level.
    void ShowLevel(Components::PlayerUpgradeButtonComponent& row, int level) override;
    void Bought(PlayerUpgradeType type) override;
};

}  // namespace Source::Scripts::Systems
