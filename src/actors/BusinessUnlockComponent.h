// The business zone's entrance: its trigger volume, the barrier across it, the prisoner who
// waits there and the bubble over it. Opening it tells the game the business was joined.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace platform {
class SceneNode;
class SceneObject;
}  // namespace platform

namespace Source::Scripts::Components {

class BusinessUnlockComponent : public platform::Component {
public:
    platform::SceneObject* blocker = nullptr;
    platform::SceneObject* joinPrisoner = nullptr;
    platform::SceneNode* bubble = nullptr;
    platform::Event<> OnBusinessUnlocked;

    // Drops the barrier, sends the prisoner away once the player is far, shrinks the bubble
    // away and raises OnBusinessUnlocked.
    void Unlock();

    void RemapReferences(const platform::CloneMap& map) override;

private:
    // The prisoner never vanishes in front of a nearby player.
    platform::Routine RemoveMan();
};

}  // namespace Source::Scripts::Components
