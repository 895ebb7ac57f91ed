// The production upgrades window: one row per upgrade type and a close button. It scales in
// when shown and scales out before the screen closes.
#pragma once

#include <functional>
#include <vector>

#include "framework/UIScreen.h"
#include "model/Enums.h"
#include "platform/Event.h"

namespace platform {
class UIButton;
}

namespace Source::Scripts::Components {
class ProductionUpgradeButtonComponent;
}

namespace Source::Scripts::UI {

class ProductionUpgradesUIScreen : public Corvane::UIScreen {
public:
    platform::SceneObject* upgradesWindow = nullptr;  // the panel that scales in and out
    std::vector<Components::ProductionUpgradeButtonComponent*> upgradeComponents;  // display order
    platform::UIButton* closeButton = nullptr;
    float animDuration = 0.3f;  // the window's scaling [Units: s] [Limit: >= 0]
    // A row's buy button was pressed.
    platform::Event<ProductionUpgradeType> OnClickUpgradeAction;

    const std::vector<Components::ProductionUpgradeButtonComponent*>& UpgradeComponents() const {
        return upgradeComponents;
    }

    // Connects the rows and the close button, then puts the window away at once.
    void Subscribe() override;
    void Hide() override;
    // Opens the screen and scales the window in from nothing; a closing still running is dropped.
    void Show();
    // Scales the window out (at once without the animation), then closes the screen and runs
    // the callback.
    void HideWindow(bool needAnim, std::function<void()> callback);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
