// The knife shops' sell button: it grows in when the player walks into one and shrinks away
// when pressed or when the player leaves.
#pragma once

#include <functional>

#include "framework/UIScreen.h"
#include "platform/Event.h"

namespace platform {
class UIButton;
}

namespace Source::Scripts::UI {

class SaleScreen : public Corvane::UIScreen {
public:
    platform::UIButton* saleButton = nullptr;
    float animDuration = 0.25f;  // [Units: s] [Limit: >= 0]
    platform::Event<> OnSale;

    void Subscribe() override;
    void ShowButton();
    void HideButton(bool needAnim, bool isButtonInteract, std::function<void()> callback);
    void ButtonCanSale(bool status);
    void Hide() override;

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::UI
