// One floating amount label (the template and its pooled copies).
#pragma once

#include "platform/CloneMap.h"
#include "platform/Component.h"

namespace platform {
class UIText;
}

namespace Source::Scripts::Components {

class PopUpComponent : public platform::Component {
public:
    platform::UIText* text = nullptr;

    platform::UIText* Text() const { return text; }

    void RemapReferences(const platform::CloneMap& map) override { map.Remap(text); }
};

}  // namespace Source::Scripts::Components
