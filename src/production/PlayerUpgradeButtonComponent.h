// One row of the upgrades window: the level slider, the next level's price, the buy button and
// the mark shown at the maximum level, for one upgrade type.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneObject;
class UIButton;
class UISlider;
class UIText;
}  // namespace platform

namespace Source::Scripts::Components {

class PlayerUpgradeButtonComponent : public platform::Component {
public:
    platform::UISlider* ProgressSlider() const { return slider_; }
    void ProgressSlider(platform::UISlider* slider) { slider_ = slider; }
    platform::UIText* PriceText() const { return price_; }
    void PriceText(platform::UIText* text) { price_ = text; }
    platform::UIButton* Button() const { return button_; }
    void Button(platform::UIButton* button) { button_ = button; }
    platform::SceneObject* MaxObject() const { return max_; }
    void MaxObject(platform::SceneObject* o) { max_ = o; }
    PlayerUpgradeType Type() const { return type_; }
    void Type(PlayerUpgradeType type) { type_ = type; }

    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::UISlider* slider_ = nullptr;
    platform::UIText* price_ = nullptr;
    platform::UIButton* button_ = nullptr;
    platform::SceneObject* max_ = nullptr;
    PlayerUpgradeType type_ = PlayerUpgradeType::Weapon;
};

}  // namespace Source::Scripts::Components
