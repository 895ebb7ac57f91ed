// What a component implements to hear the physics notifications of its object: the framework's
// collision listener derives from it. `other` is the scene node of the other collider's object.
// Calls arrive during the physics step, after the step's bookkeeping, so a receiver may disable
// or destroy objects (its own included) from inside a call.
#pragma once

#include <cstdint>

namespace platform {

class SceneNode;

class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;
    virtual void OnTriggerEnter(SceneNode& /*other*/) {}
    virtual void OnTriggerExit(SceneNode& /*other*/) {}
    virtual void OnCollisionEnter(SceneNode& /*other*/) {}
    virtual void OnCollisionExit(SceneNode& /*other*/) {}

    // Receivers made so far: the physics world looks again at who listens when this changes.
    static std::uint64_t Made() { return made_; }

protected:
    ContactReceiver() { ++made_; }
    ContactReceiver(const ContactReceiver&) { ++made_; }
    ContactReceiver& operator=(const ContactReceiver&) = default;

private:
    static inline std::uint64_t made_ = 0;
};

}  // namespace platform
