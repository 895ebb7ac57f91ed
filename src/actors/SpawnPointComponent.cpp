/*
 * Moves the node to the constructor's position on waking, once, then forgets it.
 */
#include "actors/SpawnPointComponent.h"

#include "platform/SceneNode.h"

namespace Source::Scripts::Components {

void SpawnPointComponent::Awake() {
    if (place_) Node().Position(*place_);
    place_.reset();
}

}  // namespace Source::Scripts::Components
