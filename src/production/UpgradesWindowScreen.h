// The window both upgrade points open: one row per upgrade type and a close button. It
// scales in when shown and scales out before the screen closes. TRow is the row component
// (it has Type() and Button()), TType the upgrade enumeration.
#pragma once

#include <functional>
#include <vector>

#include "framework/UIScreen.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Event.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"

namespace Source::Scripts::UI {

template <class TRow, class TType>
class UpgradesWindowScreen : public Corvane::UIScreen {
public:
    using Row = TRow;
    using Type = TType;

    platform::SceneObject* upgradesWindow = nullptr;  // the panel that scales in and out
    std::vector<TRow*> upgradeComponents;             // display order
    platform::UIButton* closeButton = nullptr;
    float animDuration = 0.3f;  // the window's scaling [Units: s] [Limit: >= 0]
    // A row's buy button was pressed.
    platform::Event<TType> OnClickUpgradeAction;

    const std::vector<TRow*>& UpgradeComponents() const { return upgradeComponents; }

    // Connects the rows and the close button, then puts the window away at once.
    void Subscribe() override {
        for (TRow* row : upgradeComponents) {
            const TType type = row->Type();
            subscriptions += row->Button()->OnClick.Subscribe([this, type] { OnClickUpgradeAction.Invoke(type); });
        }
        if (closeButton) subscriptions += closeButton->OnClick.Subscribe([this] { HideWindow(true, nullptr); });
        HideWindow(false, nullptr);
    }

    void Hide() override { HideWindow(false, nullptr); }

    // Opens the screen and scales the window in from nothing; a closing still running is dropped.
    void Show() {
        this->Open();
        platform::SceneNode& panel = upgradesWindow->Node();
        panel.LocalScale(0.0f);
        this->GetEngine().Tweens().KillTarget(panel);
        upgradesWindow->SetActive(true);
        this->PlayTween(platform::ScaleTo(panel, 1.0f, animDuration));
    }

    // Scales the window out (at once without the animation), then closes the screen and runs
    // the callback.
    void HideWindow(bool needAnim, std::function<void()> callback) {
        platform::SceneNode& panel = upgradesWindow->Node();
        this->GetEngine().Tweens().KillTarget(panel);
        this->PlayTween(platform::ScaleTo(panel, 0.0f, needAnim ? animDuration : 0.0f))
            .OnComplete([this, callback = std::move(callback)] {
                this->Close();
                if (callback) callback();
            });
    }

    void RemapReferences(const platform::CloneMap& map) override {
        UIScreen::RemapReferences(map);
        map.Remap(upgradesWindow);
        map.Remap(upgradeComponents);
        map.Remap(closeButton);
    }
};

}  // namespace Source::Scripts::UI
