/*
 * Shows and hides the sell button by scaling it between 0 and 1, and passes its click on as OnSale
 * before shrinking it. Whether it can be pressed is kept apart from its size, so whoever shows it
 * must set that too.
 */
#include "economy/SaleScreen.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"

namespace Source::Scripts::UI {

void SaleScreen::Subscribe() {
    if (!saleButton) return;
    subscriptions += saleButton->OnClick.Subscribe([this] {
        OnSale.Invoke();
        HideButton(true, true, nullptr);
    });
    // Starts out hidden and not pressable, with a zero-length tween in place of the animation.
    HideButton(false, false, nullptr);
}

void SaleScreen::ShowButton() {
    if (!saleButton) return;
    platform::SceneNode& node = saleButton->Node();
    node.LocalScale(0.0f);
    // Ends a shrink still under way, which would otherwise pull the scale against the new tween.
    GetEngine().Tweens().KillTarget(node);
    saleButton->Object().SetActive(true);
    PlayTween(platform::ScaleTo(node, 1.0f, animDuration));
}

void SaleScreen::HideButton(bool needAnim, bool isButtonInteract, std::function<void()> callback) {
    if (!saleButton) return;
    saleButton->Pressable(isButtonInteract);
    platform::SceneNode& node = saleButton->Node();
    GetEngine().Tweens().KillTarget(node);
    auto& tween = PlayTween(platform::ScaleTo(node, 0.0f, needAnim ? animDuration : 0.0f));
    if (callback) tween.OnComplete(std::move(callback));
}

void SaleScreen::ButtonCanSale(bool status) {
    if (saleButton) saleButton->Pressable(status);
}

void SaleScreen::Hide() { HideButton(false, true, nullptr); }

void SaleScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(saleButton);
}

}  // namespace Source::Scripts::UI
