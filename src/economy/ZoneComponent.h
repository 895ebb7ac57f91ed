// A zone's unlock point: its trigger volume, the spot coins land on, the blocker it removes
// and the "paid/price" label.
#pragma once

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class SceneNode;
class SceneObject;
class UIText;
class UISlider;
}  // namespace platform

namespace Source::Scripts::Components {

class ZoneComponent : public platform::Component {
public:
    Scripts::ZoneType zoneType = Scripts::ZoneType::MainZone;
    platform::SceneNode* moneyPos = nullptr;
    platform::SceneObject* blocker = nullptr;
    platform::UIText* countText = nullptr;
    platform::UISlider* progressBar = nullptr;  // fills as money is paid in

    Scripts::ZoneType ZoneType() const { return zoneType; }
    platform::SceneNode* MoneyPos() const { return moneyPos; }
    bool IsUnlocked() const { return isUnlocked_; }
    void IsUnlocked(bool on) { isUnlocked_ = on; }

    // "150/1000".
    void SetCount(int currentCount, int neededCount);
    void Unlock();

    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool isUnlocked_ = false;
};

}  // namespace Source::Scripts::Components
