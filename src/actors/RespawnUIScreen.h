// The full-screen fade of a respawn: to black, a moment of darkness, back again.
#pragma once

#include <functional>

#include "framework/UIScreen.h"

namespace platform {
class UIImage;
}

namespace Source::Scripts::UI {

class RespawnUIScreen : public Corvane::UIScreen {
public:
    platform::UIImage* background = nullptr;
    float animDuration = 0.5f;  // each of the two fades [Units: s] [Limit: >= 0]

    void Subscribe() override;
    void AnimateRespawn(std::function<void()> startCallback, std::function<void()> middleCallback,
                        std::function<void()> endCallback);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
