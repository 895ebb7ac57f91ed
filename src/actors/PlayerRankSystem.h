// The player's rank: once the business is joined, every defeated enemy and every sale is a
// point; reaching the rank's needed points raises the rank, starts the points again from 0,
// redraws the enemies' danger icons and offers a dollar reward. Every point is saved at once.
#pragma once

#include "actors/PlayerRankConfig.h"
#include "actors/PlayerRankUIScreen.h"
#include "framework/GameSystemWithScreen.h"

namespace Source::Scripts::Systems {

class PlayerRankSystem : public Corvane::GameSystemWithScreen<UI::PlayerRankUIScreen> {
public:
    int rankDollarsReward = 100;  // offered at every rank-up [Units: $] [Limit: >= 0]
    Configs::PlayerRankConfig* rankConfig = nullptr;

    void InjectFields(const Corvane::Injector& in) override;
    // Waits for the business entrance to open; ranking is off until then.
    void OnInit() override;
    void ActivateRankSystem();
    void RankProgression();
    void NextRank();

private:
    bool active_ = false;
};

}  // namespace Source::Scripts::Systems
