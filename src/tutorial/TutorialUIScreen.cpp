/*
 * Shows and hides the tutorial's two windows by scaling them, and reports a press of either
 * window's button through the one OnClickButton event. Both windows share the background, which
 * Pop() turns on and Shrink() turns off. Each starts by killing the window's running tween, so the
 * latest request decides the final scale.
 */
#include "tutorial/TutorialUIScreen.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::UI {

void TutorialUIScreen::Subscribe() {
    if (buttonWindowText)
        subscriptions += buttonWindowText->OnClick.Subscribe([this] {
            // Hiding comes first because an OnClickButton listener may complete a step and the
            // next one may open this window at once; hiding afterwards would shrink the new
            // message.
            HideWindow(true, nullptr);
            OnClickButton.Invoke();
        });
    if (buttonWindowLoot)
        subscriptions += buttonWindowLoot->OnClick.Subscribe([this] {
            HideLootWindow(true, nullptr);
            OnClickButton.Invoke();
        });
    // Both windows start closed, with no animation.
    HideWindow(false, nullptr);
    HideLootWindow(false, nullptr);
}

void TutorialUIScreen::Pop(platform::SceneObject& window) {
    if (background) background->Enabled(true);
    // Set to 0 before the window is activated, so it does not flash at its old size before growing
    // to 1.
    window.Node().LocalScale(0.0f);
    GetEngine().Tweens().KillTarget(window.Node());
    window.SetActive(true);
    PlayTween(platform::ScaleTo(window.Node(), 1.0f, animDuration));
}

void TutorialUIScreen::Shrink(platform::SceneObject& window, bool needAnim, std::function<void()> callback) {
    if (background) background->Enabled(false);
    GetEngine().Tweens().KillTarget(window.Node());
    // Without animation the tween still runs, with duration 0, so the callback takes the same path
    // in both cases.
    auto& tween = PlayTween(platform::ScaleTo(window.Node(), 0.0f, needAnim ? animDuration : 0.0f));
    if (callback) tween.OnComplete(std::move(callback));
}

void TutorialUIScreen::ShowWindow(const std::string& windowString, const std::string& buttonString) {
    if (text) text->Text(windowString);
    if (buttonText) buttonText->Text(buttonString);
    if (windowText) Pop(*windowText);
}

void TutorialUIScreen::ShowLootWindow() {
    if (windowLoot) Pop(*windowLoot);
}

// With no windowText set nothing happens, and the callback is not called either.
void TutorialUIScreen::HideWindow(bool needAnim, std::function<void()> callback) {
    if (windowText) Shrink(*windowText, needAnim, std::move(callback));
}

void TutorialUIScreen::HideLootWindow(bool needAnim, std::function<void()> callback) {
    if (windowLoot) Shrink(*windowLoot, needAnim, std::move(callback));
}

// Points the copied fields at the clone's own objects; a new pointer field into the screen needs
// its own line here.
void TutorialUIScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(background);
    map.Remap(windowText);
    map.Remap(windowLoot);
    map.Remap(buttonWindowText);
    map.Remap(buttonWindowLoot);
    map.Remap(text);
    map.Remap(buttonText);
}

}  // namespace Source::Scripts::UI
