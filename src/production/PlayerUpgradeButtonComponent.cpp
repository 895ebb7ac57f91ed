/*
 * Remaps the row's slider after the base class's references, so a cloned row drives its own
 * slider.
 */
#include "production/PlayerUpgradeButtonComponent.h"

#include "platform/CloneMap.h"
#include "platform/ui/UISlider.h"

namespace Source::Scripts::Components {

void PlayerUpgradeButtonComponent::RemapReferences(const platform::CloneMap& map) {
    UpgradeButtonComponent::RemapReferences(map);
    map.Remap(slider_);
}

}  // namespace Source::Scripts::Components
