/*
 * Shows rank progress and the pending reward through tweens. The window's scale is its visibility:
 * ShowRankWindow grows it to 1 and HideRankWindow shrinks it to 0, each first killing the tween
 * still running on that node so the latest call wins. The claim button takes the amount from the
 * player record, not from the text on display.
 */
#include "actors/PlayerRankUIScreen.h"

#include <string>
#include <utility>

#include "framework/Bootstrap.h"
#include "framework/UIManager.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::UI {

void PlayerRankUIScreen::Subscribe() {
    if (claimButton)
        subscriptions += claimButton->OnClick.Subscribe([this] {
            // One claim per offer: a second press while the window shrinks finds nothing left.
            // The offer is emptied first, so the dollars' setter saves one record holding both.
            PlayerData* player = Corvane::Bootstrap::PlayerData();
            // Without a player record the reward counts as 0, and the press merely closes the
            // window.
            const int reward = player ? std::exchange(player->playerRankData.unclaimedReward, 0) : 0;
            if (reward != 0) player->DollarsAmount(SaturatingAdd(player->DollarsAmount(), reward));
            HideRankWindow(true, nullptr);
        });
    if (rankBar) rankBar->SetActive(false);
}

void PlayerRankUIScreen::ShowRankWindow(int dollars, int newRank) {
    Corvane::UIManager::HideAllOtherScreens();
    if (dollarsText) dollarsText->Text(std::to_string(dollars) + "$");
    if (newRankText) newRankText->Text("Rank " + std::to_string(newRank + 1));  // counted from 1, as the bar does
    platform::SceneNode& window = rankWindow->Node();
    window.LocalScale(0.0f);
    // A shrink still under way from a claim would otherwise pull the scale back to 0 against the
    // new growth.
    GetEngine().Tweens().KillTarget(window);
    rankWindow->SetActive(true);
    PlayTween(platform::ScaleTo(window, 1.0f, animDuration));
}

void PlayerRankUIScreen::HideRankWindow(bool needAnim, std::function<void()> callback) {
    platform::SceneNode& window = rankWindow->Node();
    GetEngine().Tweens().KillTarget(window);
    // The instant hide is a tween of length 0, so the callback arrives by the same completion path
    // in both cases.
    PlayTween(platform::ScaleTo(window, 0.0f, needAnim ? animDuration : 0.0f))
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void PlayerRankUIScreen::UpdateRankSlider(int currentRank, int currentPoints, int neededPoints) {
    if (rankSlider) {
        // The range is set before the tween starts, so the slide is measured against the new need:
        // 5 of 20 points ends at a quarter.
        rankSlider->Range(0.0f, static_cast<float>(neededPoints));
        GetEngine().Tweens().KillTarget(rankSlider);
        PlayTween(
            platform::SliderValueTo(*rankSlider, static_cast<float>(currentPoints), animDuration * 0.5f));
    }
    // Stored ranks count from 0: rank 0 reads 1 here and 2 as the next.
    if (rankText) rankText->Text(std::to_string(currentRank + 1));
    if (nextRankText) nextRankText->Text(std::to_string(currentRank + 2));
}

// The widget pointers are all listed here; one left out would keep pointing at the original's
// widget after cloning.
void PlayerRankUIScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(rankWindow);
    map.Remap(rankBar);
    map.Remap(rankSlider);
    map.Remap(claimButton);
    map.Remap(dollarsText);
    map.Remap(rankText);
    map.Remap(nextRankText);
    map.Remap(newRankText);
}

}  // namespace Source::Scripts::UI
