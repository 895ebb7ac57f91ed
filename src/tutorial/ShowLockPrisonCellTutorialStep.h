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

// 2: show the cell to buy; done when a cell is bought, which switches cell looting on.
class ShowLockPrisonCellTutorialStep : public TutorialStep {
public:
    explicit ShowLockPrisonCellTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void ClickToButton();
    platform::ListenerHandle click_ = 0;
    platform::ListenerHandle unlocked_ = 0;
};

}  // namespace Source::Scripts::Tutorial
