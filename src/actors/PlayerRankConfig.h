// How many points each rank needs: the base times the modifier, times the rank from rank 1 on.
#pragma once

#include "framework/IInjectable.h"

namespace Source::Scripts::Configs {

class PlayerRankConfig : public Corvane::IInjectable {
public:
    int pointsToNextRank = 10;    // base points of a rank [Limit: >= 1]
    float pointsModifier = 1.0f;  // multiplier of the base [Limit: base x it >= 1]

    int PointsToNextRank() const { return pointsToNextRank; }
    float PointsModifier() const { return pointsModifier; }
    // Ranks 0 and 1 need the base; rank r from 1 on needs r times it (truncated).
    int NeededPoints(int currentRank) const {
        const int factor = currentRank == 0 ? 1 : currentRank;
        return static_cast<int>(static_cast<float>(factor) * (pointsModifier * static_cast<float>(pointsToNextRank)));
    }
};

}  // namespace Source::Scripts::Configs
