// The production upgrade shop: once the business is joined, the window opens while the player
// stands in the production upgrade point; a row's button buys the next Courier or Employee
// level when the dollars are there, and the window closes after every purchase.
#pragma once

#include "framework/GameSystemWithScreen.h"
#include "model/Enums.h"
#include "production/ProductionUpgradesConfig.h"
#include "production/ProductionUpgradesUIScreen.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

namespace Event_System {
class IEventData;
}

class ProductionUpgradesSystem : public Corvane::GameSystemWithScreen<UI::ProductionUpgradesUIScreen> {
public:
    Configs::ProductionUpgradesConfig* upgradesConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;

    // Gray and deaf while the business is locked; once it is joined, the point opens the window.
    void ActivateProductionUpgrades();
    // Handlers of the player's interaction trigger: only the production upgrade point counts.
    void OpenUpgradesWindow(platform::SceneNode& other);
    void CloseUpgradesWindow(platform::SceneNode& other);
    // Price, button and max mark of every row, from the saved levels and the dollars.
    void UpdateWindow();
    void Upgrade(ProductionUpgradeType type);
    // Whether the next level can be bought now (dollars at least its price, below the top);
    // when needBuy, buys it, announces it and closes the window.
    bool CheckOpportunityToBuy(ProductionUpgradeType type, bool needBuy);
    void Buy(ProductionUpgradeType type, int price);

private:
    void OnZoneUnlock(const Event_System::IEventData* data);
    bool connected_ = false;
};

}  // namespace Source::Scripts::Systems
