/*
 * Drives the join window by paired tweens of panel scale and backdrop opacity. Show opens the
 * screen, resets both to zero, sets price and button from the player's dollars and brings them in;
 * HideWindow runs them back and closes the screen only when the panel's tween completes. Both kill
 * tweens still running on the same targets before playing new ones, so the latest call wins. The
 * join button only raises OnClickJoinAction; the purchase is up to its subscriber.
 */
#include "production/JoinBusinessUIScreen.h"

#include <string>

#include "framework/Bootstrap.h"
#include "model/PlayerData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/WidgetTweens.h"

namespace Source::Scripts::UI {

namespace {
constexpr float kBackdropOpacity = 0.8f;
}  // namespace

void JoinBusinessUIScreen::Subscribe() {
    if (joinButton) subscriptions += joinButton->OnClick.Subscribe([this] { OnClickJoinAction.Invoke(); });
    if (closeButton) subscriptions += closeButton->OnClick.Subscribe([this] { HideWindow(true, nullptr); });
    HideWindow(false, nullptr);
}

void JoinBusinessUIScreen::Hide() { HideWindow(false, nullptr); }

void JoinBusinessUIScreen::Show(int price) {
    const PlayerData* player = Corvane::Bootstrap::PlayerData();
    // With no player record the dollars count as 0, so joining is pressable only at a price of 0
    // or less.
    const int dollars = player ? player->DollarsAmount() : 0;
    Open();
    businessWindow->LocalScale(0.0f);
    if (background) background->Opacity(0.0f);
    platform::TweenManager& tweens = GetEngine().Tweens();
    // A closing tween left running would shrink the panel again and then close the screen that was
    // just opened.
    tweens.KillTarget(*businessWindow);
    if (background) tweens.KillTarget(background);
    businessWindow->Object().SetActive(true);
    if (joinButton) joinButton->Pressable(dollars >= price);
    if (priceText) priceText->Text(std::to_string(price) + "$");  // written as the counters write dollars
    PlayTween(platform::ScaleTo(*businessWindow, 1.0f, animDuration));
    if (background) PlayTween(platform::FadeTo(*background, kBackdropOpacity, animDuration));
}

void JoinBusinessUIScreen::HideWindow(bool needAnim, std::function<void()> callback) {
    const float duration = needAnim ? animDuration : 0.0f;
    platform::TweenManager& tweens = GetEngine().Tweens();
    tweens.KillTarget(*businessWindow);
    if (background) {
        tweens.KillTarget(background);
        PlayTween(platform::FadeTo(*background, 0.0f, duration));
    }
    PlayTween(platform::ScaleTo(*businessWindow, 0.0f, duration))
        .OnComplete([this, callback = std::move(callback)] {
            // Closing comes before the callback, so a callback that opens this screen again is not
            // closed over.
            Close();
            if (callback) callback();
        });
}

void JoinBusinessUIScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(businessWindow);
    map.Remap(background);
    map.Remap(joinButton);
    map.Remap(closeButton);
    map.Remap(priceText);
}

}  // namespace Source::Scripts::UI
