/*
 * Shows and hides the upgrades window by scaling its panel, and turns row clicks into one action
 * that carries the upgrade type. Show and HideWindow both stop the panel's running tween first, so
 * the latest call decides where the panel ends up.
 */
#include "production/ProductionUpgradesUIScreen.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "production/ProductionUpgradeButtonComponent.h"

namespace Source::Scripts::UI {

void ProductionUpgradesUIScreen::Subscribe() {
    for (Components::ProductionUpgradeButtonComponent* row : upgradeComponents) {
        // The type is copied into the handler, so a row's type must be set before Subscribe; later
        // changes do not reach the click.
        const ProductionUpgradeType type = row->Type();
        row->Button()->OnClick.Subscribe([this, type] { OnClickUpgradeAction.Invoke(type); });
    }
    if (closeButton) closeButton->OnClick.Subscribe([this] { HideWindow(true, nullptr); });
    HideWindow(false, nullptr);
}

void ProductionUpgradesUIScreen::Hide() { HideWindow(false, nullptr); }

void ProductionUpgradesUIScreen::Show() {
    Open();
    platform::SceneNode& panel = upgradesWindow->Node();
    panel.LocalScale(0.0f);
    GetEngine().Tweens().KillTarget(panel);
    upgradesWindow->SetActive(true);
    GetEngine().Tweens().Play(platform::ScaleTo(panel, 1.0f, animDuration));
}

// Without animation the tween has length 0, so both cases close through the same completion step.
// The callback may be empty and runs after Close.
void ProductionUpgradesUIScreen::HideWindow(bool needAnim, std::function<void()> callback) {
    platform::SceneNode& panel = upgradesWindow->Node();
    GetEngine().Tweens().KillTarget(panel);
    GetEngine()
        .Tweens()
        .Play(platform::ScaleTo(panel, 0.0f, needAnim ? animDuration : 0.0f))
        .OnComplete([this, callback = std::move(callback)] {
            Close();
            if (callback) callback();
        });
}

void ProductionUpgradesUIScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(upgradesWindow);
    map.Remap(upgradeComponents);
    map.Remap(closeButton);
}

}  // namespace Source::Scripts::UI
