// The offer to join the business: a panel over a dark backdrop with the price, a join button
// (pressable only with the dollars for it) and a close button.
#pragma once

#include <functional>

#include "framework/UIScreen.h"
#include "platform/Event.h"

namespace platform {
class SceneNode;
class UIButton;
class UIImage;
class UIText;
}  // namespace platform

namespace Source::Scripts::UI {

class JoinBusinessUIScreen : public Corvane::UIScreen {
public:
    platform::SceneNode* businessWindow = nullptr;  // the panel that scales in and out
    platform::UIImage* background = nullptr;         // fades to 0.8 behind the panel
    platform::UIButton* joinButton = nullptr;
    platform::UIButton* closeButton = nullptr;
    platform::UIText* priceText = nullptr;
    float animDuration = 0.3f;  // the window's opening and closing [Units: s] [Limit: >= 0]
    platform::Event<> OnClickJoinAction;

    // Connects the buttons, then puts the window away at once.
    void Subscribe() override;
    void Hide() override;
    // Opens the screen with the price; joining is pressable when the dollars reach it.
    void Show(int price);
    // Fades and scales the window out (at once without the animation), then closes the screen
    // and runs the callback.
    void HideWindow(bool needAnim, std::function<void()> callback);

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
