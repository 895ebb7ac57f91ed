#pragma once

#include "platform/Component.h"

namespace Source::Scripts::Components {

// Keeps a world-space label or bar turned like the main camera, its front to the viewer.
class LookAtCameraComponent : public platform::Component {
public:
    void LateUpdate() override;
};

}  // namespace Source::Scripts::Components
