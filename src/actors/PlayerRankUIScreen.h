// The rank: a progress bar towards the next rank and the reward window a rank-up opens,
// whose claim button pays the reward.
#pragma once

#include <functional>

#include "framework/UIScreen.h"

namespace platform {
class UIButton;
class UISlider;
class UIText;
}  // namespace platform

namespace Source::Scripts::UI {

class PlayerRankUIScreen : public Corvane::UIScreen {
public:
    platform::SceneObject* rankWindow = nullptr;  // scales in from 0 and out to 0, never deactivated
    platform::SceneObject* rankBar = nullptr;     // hidden at set-up
    platform::UISlider* rankSlider = nullptr;
    platform::UIButton* claimButton = nullptr;
    platform::UIText* dollarsText = nullptr;
    platform::UIText* rankText = nullptr;
    platform::UIText* nextRankText = nullptr;
    platform::UIText* newRankText = nullptr;  // on the window: the rank just reached, "Rank 2"
    float animDuration = 0.3f;  // the window's scaling; the slider takes half [Units: s] [Limit: >= 0]

    // The claim button pays the reward on offer (the player record's `unclaimedReward`) once
    // and shrinks the window; the bar starts hidden.
    void Subscribe() override;
    // Shows `dollars`, the whole reward on offer, with the rank just reached, and grows the window.
    void ShowRankWindow(int dollars, int newRank);
    void HideRankWindow(bool needAnim, std::function<void()> callback);
    // Shows the rank as rank + 1 and slides towards currentPoints of neededPoints.
    void UpdateRankSlider(int currentRank, int currentPoints, int neededPoints);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
