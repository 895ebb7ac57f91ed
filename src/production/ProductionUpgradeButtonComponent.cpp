/*
 * Passes the row's button, price text and max mark through the clone map, so a copied row drives
 * its own widgets.
 */
#include "production/ProductionUpgradeButtonComponent.h"

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

void ProductionUpgradeButtonComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(button_);
    map.Remap(price_);
    map.Remap(max_);
}

}  // namespace Source::Scripts::Components
