// One row of an upgrades window: the next level's price, the buy button and the mark shown at
// the maximum level, for one upgrade type.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneObject;
class UIButton;
class UIText;
}  // namespace platform

namespace Source::Scripts::Components {

template <class TType>
class UpgradeButtonComponent : public platform::Component {
public:
    platform::UIButton* Button() const { return button_; }
    void Button(platform::UIButton* button) { button_ = button; }
    platform::UIText* PriceText() const { return price_; }
    void PriceText(platform::UIText* text) { price_ = text; }
    platform::SceneObject* MaxObject() const { return max_; }
    void MaxObject(platform::SceneObject* o) { max_ = o; }
    TType Type() const { return type_; }
    void Type(TType type) { type_ = type; }

    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::UIButton* button_ = nullptr;
    platform::UIText* price_ = nullptr;
    platform::SceneObject* max_ = nullptr;
    TType type_{};
};

extern template class UpgradeButtonComponent<PlayerUpgradeType>;
extern template class UpgradeButtonComponent<ProductionUpgradeType>;

}  // namespace Source::Scripts::Components
