/*
 * Points courierPoint of a cloned shop at the matching node through the clone map.
 */
#include "economy/ShopComponent.h"

#include "platform/CloneMap.h"

namespace Source::Scripts::Components {

void ShopComponent::RemapReferences(const platform::CloneMap& map) { map.Remap(courierPoint); }

}  // namespace Source::Scripts::Components
