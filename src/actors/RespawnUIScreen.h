// The full-screen fade of a respawn: to black, a moment of darkness, back again.
#pragma once

#include <functional>
#include <string>

#include "framework/UIScreen.h"

namespace platform {
class UIImage;
class UIText;
}

namespace Source::Scripts::UI {

class RespawnUIScreen : public Corvane::UIScreen {
public:
    platform::UIImage* background = nullptr;
    platform::UIText* fineText = nullptr;  // on the dark screen: what the defeat costs, faded with it
    float animDuration = 0.5f;  // each of the two fades [Units: s] [Limit: >= 0]

    void Subscribe() override;
    // What the dark screen says while it shows (the fine about to be taken).
    void Message(const std::string& text);
    void AnimateRespawn(std::function<void()> startCallback, std::function<void()> middleCallback,
                        std::function<void()> endCallback);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
