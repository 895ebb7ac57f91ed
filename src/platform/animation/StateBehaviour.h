// Code attached to a state of an animation controller, told when the controller enters it.
// Copied with the controller when a template is cloned.
#pragma once

#include <string_view>

namespace platform {

class AnimationController;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(AnimationController& /*controller*/, std::string_view /*state*/) {}

protected:
    StateBehaviour() = default;
    StateBehaviour(const StateBehaviour&) = default;
    StateBehaviour& operator=(const StateBehaviour&) = default;
};

}  // namespace platform
