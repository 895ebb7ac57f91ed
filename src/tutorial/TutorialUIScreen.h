// The screen the tutorial's steps speak through: a message window with one button and a
// window showing found loot; both pop up from scale 0 and shrink away when pressed.
#pragma once

#include <functional>
#include <string>

#include "framework/UIScreen.h"
#include "platform/Event.h"

namespace platform {
class UIButton;
class UIImage;
class UIText;
}  // namespace platform

namespace Source::Scripts::UI {

class TutorialUIScreen : public Corvane::UIScreen {
public:
    platform::UIImage* background = nullptr;
    platform::SceneObject* windowText = nullptr;
    platform::SceneObject* windowLoot = nullptr;
    platform::UIButton* buttonWindowText = nullptr;
    platform::UIButton* buttonWindowLoot = nullptr;
    platform::UIText* text = nullptr;
    platform::UIText* buttonText = nullptr;
    float animDuration = 0.3f;  // [Units: s] [Limit: >= 0]
    platform::Event<> OnClickButton;

    void Subscribe() override;
    void ShowWindow(const std::string& windowString, const std::string& buttonString);
    void ShowLootWindow();
    void HideWindow(bool needAnim, std::function<void()> callback);
    void HideLootWindow(bool needAnim, std::function<void()> callback);

    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Pop(platform::SceneObject& window);
    void Shrink(platform::SceneObject& window, bool needAnim, std::function<void()> callback);
};

}  // namespace Source::Scripts::UI
