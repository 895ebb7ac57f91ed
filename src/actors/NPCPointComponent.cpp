/*
 * Passes the direction pointer through the clone map, so a copied waypoint can face a copied
 * target.
 */
#include "actors/NPCPointComponent.h"

#include "platform/CloneMap.h"

namespace Source::Scripts::Components {

void NPCPointComponent::RemapReferences(const platform::CloneMap& map) { map.Remap(direction); }

}  // namespace Source::Scripts::Components
