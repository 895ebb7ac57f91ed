/*
 * Adds a waiting state to the enemy: StartMoving marks it hit, turns its agent on and hides its
 * objects, and Restart returns it to waiting.
 */
#include "actors/InteractiveEnemyComponent.h"

#include "platform/CloneMap.h"
#include "platform/SceneObject.h"
#include "platform/navigation/NavigationAgent.h"

namespace Source::Scripts::Components {

void InteractiveEnemyComponent::StartMoving() {
    isHit_ = true;
    if (Agent()) Agent()->Enabled(true);
    for (platform::SceneObject* o : objectsToHide) o->SetActive(false);
}

void InteractiveEnemyComponent::Restart(float defaultSpeed) {
    for (platform::SceneObject* o : objectsToHide) o->SetActive(true);
    isHit_ = false;
    EnemyComponent::Restart(defaultSpeed);
    // The base restart turns the agent on, so this follows it to hold a movable enemy still until
    // its next hit.
    if (Agent()) Agent()->Enabled(!isMovable);
}

void InteractiveEnemyComponent::RemapReferences(const platform::CloneMap& map) {
    EnemyComponent::RemapReferences(map);
    map.Remap(objectsToHide);
}

}  // namespace Source::Scripts::Components
