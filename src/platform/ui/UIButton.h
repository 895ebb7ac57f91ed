// A button. A press (a click, a touch, the automation's "press") reaches OnClick only when the
// button is pressable and shown on screen; a real player cannot press what is hidden or
// shrunk to nothing, and neither can a test.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {

class Scene;

class UIButton : public Component {
public:
    UIButton() = default;
    UIButton(const UIButton& other) = default;

    bool Pressable() const { return pressable_; }
    void Pressable(bool on) { pressable_ = on; }
    bool Shown() const;

    // Raises OnClick when pressable and shown; returns whether it did.
    bool Press();

    // The top-most shown button of a screen canvas whose rect holds the screen point (later in
    // scene order draws on top), pressable or not; nullptr when none. [Units: px]
    static UIButton* At(const Scene& scene, glm::vec2 pixels);

    Event<> OnClick;
    // The sound effect a press plays after OnClick (so a toggle that turns sound off is not
    // heard, and one that turns it on is); empty for none. Set by the content.
    std::string clickSound;

private:
    bool pressable_ = true;
};

}  // namespace platform
