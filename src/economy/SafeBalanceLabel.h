// The safe's balance over it, readable once the player comes near: "$120".
#pragma once

#include "platform/Component.h"

namespace platform {
class UIText;
}

namespace Source::Scripts::Components {

class SafeComponent;

class SafeBalanceLabel : public platform::Component {
public:
    SafeComponent* safe = nullptr;
    platform::UIText* text = nullptr;
    float showWithin = 7.0f;  // the player's distance at which it shows [Units: m] [Limit: > 0]

    void LateUpdate() override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::Components
