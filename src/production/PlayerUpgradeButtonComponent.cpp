/*
 * Redirects the row's widget pointers through the clone map; the upgrade type is a plain value and
 * needs no remapping.
 */
#include "production/PlayerUpgradeButtonComponent.h"

#include "platform/CloneMap.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

void PlayerUpgradeButtonComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(slider_);
    map.Remap(price_);
    map.Remap(button_);
    map.Remap(max_);
}

}  // namespace Source::Scripts::Components
