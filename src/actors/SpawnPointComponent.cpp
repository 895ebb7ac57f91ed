#include "actors/SpawnPointComponent.h"

#include "platform/CloneMap.h"
#include "platform/SceneNode.h"

namespace Source::Scripts::Components {

void SpawnPointComponent::Awake() {
    if (place_) Node().Position(*place_);
    place_.reset();
}

void NPCPointComponent::RemapReferences(const platform::CloneMap& map) { map.Remap(direction); }

}  // namespace Source::Scripts::Components
