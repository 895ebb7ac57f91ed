// Dollars flow from the player into a zone's unlock point in slices, one flying coin each,
// while the player stands there; a fully paid zone loses its blocker for good.
#pragma once

#include "economy/UnlockPointsSystem.h"
#include "economy/ZonesConfig.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

class UnlockZonesSystem : public UnlockPointsSystem<Components::ZoneComponent> {
public:
    Configs::ZonesConfig* zonesConfig = nullptr;

    UnlockZonesSystem() : UnlockPointsSystem(0.05f) {}

    void InjectFields(const Corvane::Injector& in) override;
    void OnInit() override;
    void CheckUnlock(Components::ZoneComponent& zone) override;

protected:
    int& Paid(const Components::ZoneComponent& zone) override;
    int Price(const Components::ZoneComponent& zone) const override;
    bool Closed(const Components::ZoneComponent& zone) const override;
    // The tutorial hears of the main zone's coins.
    void Landed(Components::ZoneComponent& zone) override;
};

}  // namespace Source::Scripts::Systems
