// One row of the production upgrades window: the next level's price, the buy button and the
// mark shown at the top level, for one upgrade type.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneObject;
class UIButton;
class UIText;
}  // namespace platform

namespace Source::Scripts::Components {

class ProductionUpgradeButtonComponent : public platform::Component {
public:
    platform::UIButton* Button() const { return button_; }
    void Button(platform::UIButton* button) { button_ = button; }
    platform::UIText* PriceText() const { return price_; }
    void PriceText(platform::UIText* text) { price_ = text; }
    platform::SceneObject* MaxObject() const { return max_; }
    void MaxObject(platform::SceneObject* o) { max_ = o; }
    ProductionUpgradeType Type() const { return type_; }
    void Type(ProductionUpgradeType type) { type_ = type; }

    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::UIButton* button_ = nullptr;
    platform::UIText* price_ = nullptr;
    platform::SceneObject* max_ = nullptr;
    ProductionUpgradeType type_ = ProductionUpgradeType::Courier;
};

}  // namespace Source::Scripts::Components
