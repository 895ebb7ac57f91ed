/*
 * Finds the button under a screen point and presses buttons, with one visibility test behind both.
 * At only looks up, so its result may still be refused by Press when it is not pressable.
 */
#include "platform/ui/UIButton.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/audio/AudioService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace platform {

bool UIButton::Shown() const { return IsShownOnScreen(*this); }

bool UIButton::Press() {
    if (!pressable_ || !Shown()) return false;
    OnClick.Invoke();
    if (!clickSound.empty()) PlaySound(GetEngine(), clickSound);
    return true;
}

UIButton* UIButton::At(const Scene& scene, glm::vec2 pixels) {
    UIButton* top = nullptr;
    for (UIButton* button : scene.FindComponents<UIButton>()) {
        const UIRect* rect = button->GetComponent<UIRect>();
        const Canvas* canvas = CanvasOf(*button);
        // Rects under a world-space canvas are in its plane's units, so comparing them with pixels
        // would be meaningless.
        if (!rect || !canvas || canvas->WorldSpace() || !button->Shown()) continue;
        // The loop runs on after a hit, so the last match wins.
        if (rect->OnScreen().Contains(pixels)) top = button;
    }
    return top;
}

}  // namespace platform
