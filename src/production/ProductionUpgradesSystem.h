// The production upgrade shop: once the business is joined, the window opens while the player
// stands in the production upgrade point; a row's button buys the next Courier or Employee
// level when the dollars are there, and the window closes after every purchase.
#pragma once

#include "model/ComponentsForward.h"
#include "model/PlayerData.h"
#include "production/ProductionUpgradesConfig.h"
#include "production/ProductionUpgradesUIScreen.h"
#include "production/UpgradesSystem.h"

namespace Source::Scripts::Systems {

namespace Event_System {
class IEventData;
}

class ProductionUpgradesSystem
    : public UpgradesSystem<UI::ProductionUpgradesUIScreen, Components::ProductionUpgradePointComponent,
                            Configs::ProductionUpgradesConfig, &PlayerData::productionUpgradesData> {
public:
    void OnInit() override;
    // Gray and deaf while the business is locked; once it is joined, the point opens the window.
    void ActivateProductionUpgrades();

protected:
    // Announced, then the window closes.
    void Bought(ProductionUpgradeType type) override;

private:
    void OnZoneUnlock(const Event_System::IEventData* data);
    bool connected_ = false;
};

}  // namespace Source::Scripts::Systems
