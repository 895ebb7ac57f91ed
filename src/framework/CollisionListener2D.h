#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class SceneNode;
}

namespace Corvane {

// The same notifications of a 2D physics engine. The engine has none, so nothing raises them;
// kept so scenes made for one can carry the component.
class CollisionListener2D : public platform::Component {
public:
    CollisionListener2D() = default;
    CollisionListener2D(const CollisionListener2D& other) : platform::Component(other) {}

    platform::Event<platform::SceneNode&> CollisionEnterEvent2D;
    platform::Event<platform::SceneNode&> CollisionExitEvent2D;
    platform::Event<platform::SceneNode&> TriggerEnterEvent2D;
    platform::Event<platform::SceneNode&> TriggetExitEvent2D;
};

}  // namespace Corvane
