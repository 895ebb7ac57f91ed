// An animation-state behaviour that plays one named clip when its state is entered, on the
// clip player of the controller's object or of the nearest ancestor that has one.
#pragma once

#include <string_view>
#include <utility>

#include "platform/animation/ClipPlayer.h"
#include "platform/animation/StateBehaviour.h"

namespace Source::Scripts::Components {

class ClipOnStateEnter : public platform::StateBehaviour {
public:
    platform::AnimationClip anim;  // only its name is used: the clip player holds the clip

    void OnStateEnter(platform::AnimationController& controller, std::string_view state) override;

protected:
    ClipOnStateEnter() = default;
    explicit ClipOnStateEnter(platform::AnimationClip clip) : anim(std::move(clip)) {}
};

}  // namespace Source::Scripts::Components
