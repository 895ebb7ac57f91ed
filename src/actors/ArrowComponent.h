// The pointer arrow over the character and the labels that always face the viewer.
#pragma once

#include "platform/Component.h"

namespace Source::Scripts::Components {

class ArrowComponent : public platform::Component {
public:
    // Turns the arrow's forward axis towards the target, world up as up.
    void UpdateDirection(const platform::SceneNode& target);
};

// Keeps a world-space label or bar turned like the main camera, its front to the viewer.
class LookAtCameraComponent : public platform::Component {
public:
    void LateUpdate() override;
};

}  // namespace Source::Scripts::Components
