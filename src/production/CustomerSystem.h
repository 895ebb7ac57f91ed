// Sends waiting couriers to the production lines with knives, within the Employee level's
// limit (level E lets E + 1 couriers work at once) once the business is joined, and keeps
// their walk animation in step.
#pragma once

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"

namespace Source::Scripts::Systems {

class CustomerSystem : public Corvane::GameSystem {
public:
    float animationSpeedModifier = 3.5f;  // walking speed per unit of the "Speed" parameter [Units: m/s] [Limit: > 0]
    Components::SafeComponent* safe = nullptr;
    int busyCouriersCount = 0;

    void OnInit() override;
    void InitCouriers();
    void OnUpdate() override;
    // The free line with the most knives, the earliest on a tie; none when no line has any.
    Components::ProductionComponent* GetProduction() const;
};

}  // namespace Source::Scripts::Systems
