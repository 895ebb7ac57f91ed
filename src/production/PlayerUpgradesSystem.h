// The player upgrade shop: the window opens while the player stands in the upgrade point; a
// row's button buys the next level of its upgrade when the dollars are there.
#pragma once

#include "framework/GameSystemWithScreen.h"
#include "model/Enums.h"
#include "production/PlayerUpgradesConfig.h"
#include "production/PlayerUpgradesUIScreen.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

class PlayerUpgradesSystem : public Corvane::GameSystemWithScreen<UI::PlayerUpgradesUIScreen> {
public:
    Configs::PlayerUpgradesConfig* upgradesConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;

    // Handlers of the player's interaction trigger: only the upgrade point counts.
    void OpenUpgradesWindow(platform::SceneNode& other);
    void CloseUpgradesWindow(platform::SceneNode& other);
    // Slider, price, button and max mark of every row, from the saved levels and the dollars.
    void UpdateWindow();
    void Upgrade(PlayerUpgradeType type);
    // Whether the next level can be bought now (dollars at least its price, not at the
    // maximum); buys it too when needBuy.
    bool CheckOpportunityToBuy(PlayerUpgradeType type, bool needBuy);
    void Buy(PlayerUpgradeType type, int price);
};

}  // namespace Source::Scripts::Systems
