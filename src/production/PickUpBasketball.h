// Plays its clip when the animation state it is attached to is entered (the yard's players).
#pragma once

#include "production/ClipOnStateEnter.h"

namespace Source::Scripts::Components {

class PickUpBasketball : public ClipOnStateEnter {
public:
    PickUpBasketball() = default;
    explicit PickUpBasketball(platform::AnimationClip clip) : ClipOnStateEnter(std::move(clip)) {}
};

}  // namespace Source::Scripts::Components
