// Dollars flow from the player into a zone's unlock point in slices, one flying coin each,
// while the player stands there; a fully paid zone loses its blocker for good.
#pragma once

#include "economy/SlicedPayment.h"
#include "economy/ZonesConfig.h"
#include "framework/GameSystem.h"
#include "platform/Routine.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Components {
class ZoneComponent;
}

namespace Source::Scripts::Systems {

class UnlockZonesSystem : public Corvane::GameSystem {
public:
    float spendModifier = 0.05f;    // share of the price paid per slice [Limit: price x it >= 1]
    int countDollarsToCreate = 3;   // extra coins of a closing burst
    int minimumDollarsCreated = 5;  // a burst plays only after fewer slices than this
    Configs::ZonesConfig* zonesConfig = nullptr;
    bool canSpendDollars = false;

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;
    void EnterZone(platform::SceneNode& other);
    void ExitZone(platform::SceneNode& other);
    platform::Routine SpendDollarsRoutine(Components::ZoneComponent& zone);
    void Spend(Components::ZoneComponent& zone);
    void CheckUnlock(Components::ZoneComponent& zone);

private:
    Extensions::SlicedPayment::PerPoint payments_;
};

}  // namespace Source::Scripts::Systems
