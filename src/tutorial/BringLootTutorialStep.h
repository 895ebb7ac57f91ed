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

// 7: near a production line, a message explains it; done on its button.
class BringLootTutorialStep : public TutorialStep {
public:
    explicit BringLootTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    std::string buttonText;
    std::string text;
    bool isChecked = false;
    platform::SceneObject* target = nullptr;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;

private:
    void ClickToButton();
    platform::ListenerHandle click_ = 0;
};

}  // namespace Source::Scripts::Tutorial
