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

// 3: explain looting once the character stands in a cell; done when the button is pressed.
class UnlockSpawnLootTutorialStep : public TutorialStep {
public:
    explicit UnlockSpawnLootTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    bool isChecked = false;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    platform::ListenerHandle click_ = 0;
};

}  // namespace Source::Scripts::Tutorial
