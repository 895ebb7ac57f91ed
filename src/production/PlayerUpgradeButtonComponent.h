// One row of the player upgrades window: a production row's price, button and max mark, and
// the level slider.
#pragma once

#include "model/Enums.h"
#include "production/UpgradeButtonComponent.h"

namespace platform {
class UISlider;
}

namespace Source::Scripts::Components {

class PlayerUpgradeButtonComponent : public UpgradeButtonComponent<PlayerUpgradeType> {
public:
    platform::UISlider* ProgressSlider() const { return slider_; }
    void ProgressSlider(platform::UISlider* slider) { slider_ = slider; }

    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::UISlider* slider_ = nullptr;
};

}  // namespace Source::Scripts::Components
