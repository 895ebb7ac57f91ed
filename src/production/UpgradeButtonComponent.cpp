/*
 * Passes a row's object pointers through the clone map.
 */
#include "production/UpgradeButtonComponent.h"

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

template <class TType>
void UpgradeButtonComponent<TType>::RemapReferences(const platform::CloneMap& map) {
    map.Remap(button_);
    map.Remap(price_);
    map.Remap(max_);
}

// The template's body is visible only here, so a row for another upgrade type needs its own line
// to link.
template class UpgradeButtonComponent<PlayerUpgradeType>;
template class UpgradeButtonComponent<ProductionUpgradeType>;

}  // namespace Source::Scripts::Components
