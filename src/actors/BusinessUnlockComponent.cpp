/*
 * Opens the business entrance: the barrier goes at once, while the bubble's shrinking and the
 * prisoner's leaving run on over later frames. Listeners are told within the same call, so they
 * may still find both in the scene.
 */
#include "actors/BusinessUnlockComponent.h"

#include <glm/geometric.hpp>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"

namespace Source::Scripts::Components {

namespace {
constexpr float kLeaveDistance = 15.0f;  // the prisoner goes once the player is this far [Units: m]
constexpr float kBubbleSeconds = 1.0f;
}  // namespace

void BusinessUnlockComponent::Unlock() {
    if (blocker) blocker->SetActive(false);
    StartRoutine(RemoveMan());
    if (bubble) {
        platform::SceneObject* bubbleObject = &bubble->Object();
        PlayTween(platform::ScaleTo(*bubble, 0.0f, kBubbleSeconds)).OnComplete([bubbleObject] {
            bubbleObject->SetActive(false);
        });
    }
    OnBusinessUnlocked.Invoke();
}

platform::Routine BusinessUnlockComponent::RemoveMan() {
    // Measured from this component's own node, not the prisoner's; at exactly 15 m the wait goes
    // on. Without game data or a player it ends at once, rather than holding the routine forever.
    co_await platform::WaitUntil{[this] {
        const GameData* game = Corvane::Bootstrap::GameData();
        if (!game || !game->playerComponent) return true;
        return glm::distance(Node().Position(), game->playerComponent->Node().Position()) > kLeaveDistance;
    }};
    if (joinPrisoner) joinPrisoner->SetActive(false);
}

// Points a clone's references at its own copies; otherwise unlocking it would act on the
// original's objects.
void BusinessUnlockComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(blocker);
    map.Remap(joinPrisoner);
    map.Remap(bubble);
}

}  // namespace Source::Scripts::Components
