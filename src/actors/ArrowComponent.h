// The pointer arrow over the character, which the tutorial turns towards a shop.
#pragma once

#include "platform/Component.h"

namespace Source::Scripts::Components {

class ArrowComponent : public platform::Component {
public:
    // Turns the arrow's forward axis towards the target, world up as up.
    void UpdateDirection(const platform::SceneNode& target);
};


}  // namespace Source::Scripts::Components
