// A bought-to-open cell's unlock point: which cell record it pays into, the spot coins land
// on and the label with what is paid and the price. Hidden while its cell is open.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneNode;
class UIText;
class UISlider;
}  // namespace platform

namespace Source::Scripts::Components {

class CellUnlockComponent : public platform::Component {
public:
    Scripts::CellType type = Scripts::CellType::None;
    platform::SceneNode* moneyPos = nullptr;  // where paid coins land
    platform::UIText* countText = nullptr;
    platform::UISlider* progressBar = nullptr;  // fills as money is paid in

    Scripts::CellType Type() const { return type; }
    platform::SceneNode* MoneyPos() const { return moneyPos; }
    // "40/200": paid, then the price.
    void SetCount(int currentCount, int neededCount);
    void Show(bool shown);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::Components
