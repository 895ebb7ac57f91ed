// The heads-up display: the dollars, knives and things counters and the settings corner.
// The counters follow the player record through the bus' Loot events.
#pragma once

#include <string>

#include "framework/UIScreen.h"

namespace platform {
class UIText;
class UIRect;
class UIButton;
}  // namespace platform

namespace Source::Scripts::UI {

class GameUI : public Corvane::UIScreen {
public:
    platform::UIRect* settingsPanel = nullptr;
    platform::UIButton* settingsButton = nullptr;
    platform::UIButton* vibrationButton = nullptr;
    // The sound and music toggles, under the vibration toggle; a HUD may have neither.
    platform::UIButton* soundButton = nullptr;
    platform::UIButton* musicButton = nullptr;

    // Hides the knives counter and starts following the amounts.
    void Subscribe() override;
    // "125$", then the knives and things as plain numbers; a counter that changes punches.
    void UpdateValues();
    void UnlockKnifesLabel();

    void Labels(platform::UIText* money, platform::UIText* knives, platform::UIText* things) {
        moneyLabel = money;
        knivesLabel = knives;
        thingsLabel = things;
    }
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Show(platform::UIText* label, const std::string& text);

    platform::UIText* moneyLabel = nullptr;
    platform::UIText* knivesLabel = nullptr;
    platform::UIText* thingsLabel = nullptr;
};


}  // namespace Source::Scripts::UI
