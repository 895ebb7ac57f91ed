// Plays its clip when the animation state it is attached to is entered (the yard's players).
#pragma once

#include "production/ClipOnStateEnter.h"

namespace Source::Scripts::Components {

class ThrowBasketball : public ClipOnStateEnter {
public:
    ThrowBasketball() = default;
    explicit ThrowBasketball(platform::AnimationClip clip) : ClipOnStateEnter(std::move(clip)) {}
};

}  // namespace Source::Scripts::Components
