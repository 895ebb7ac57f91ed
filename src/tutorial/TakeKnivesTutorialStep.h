#pragma once

#include <string>

#include "model/Enums.h"
#include "platform/Event.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialStep.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Components {
class PrisonCellComponent;
}

namespace Source::Scripts::Tutorial {

// 8: the first knives taken from a line; done when its message's button is pressed.
class TakeKnivesTutorialStep : public TutorialStep {
public:
    explicit TakeKnivesTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void Show();
    platform::ListenerHandle taken_ = 0;
    platform::ListenerHandle release_ = 0;
    platform::ListenerHandle complete_ = 0;
};

}  // namespace Source::Scripts::Tutorial
