// Turns the physics notifications of its object into events carrying the other object's
// scene node. It filters nothing: listeners decide what they care about.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/physics/ContactReceiver.h"

namespace Corvane {

class CollisionListener : public platform::Component, public platform::ContactReceiver {
public:
    CollisionListener() = default;
    // A copy (a cloned prefab) starts without the original's listeners.
    CollisionListener(const CollisionListener& other)
        : platform::Component(other), platform::ContactReceiver(other) {}

    platform::Event<platform::SceneNode&> CollisionEnterEvent;
    platform::Event<platform::SceneNode&> CollisionExitEvent;
    platform::Event<platform::SceneNode&> TriggerEnterEvent;
    platform::Event<platform::SceneNode&> TriggerExitEvent;

    void OnCollisionEnter(platform::SceneNode& other) override { CollisionEnterEvent.Invoke(other); }
    void OnCollisionExit(platform::SceneNode& other) override { CollisionExitEvent.Invoke(other); }
    void OnTriggerEnter(platform::SceneNode& other) override { TriggerEnterEvent.Invoke(other); }
    void OnTriggerExit(platform::SceneNode& other) override { TriggerExitEvent.Invoke(other); }
};


}  // namespace Corvane
