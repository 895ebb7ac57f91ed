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

// 1: wait for the first dollars; a hint shows after `delay` seconds spent outside cells.
class LetsMakeMoneyTutorialStep : public TutorialStep {
public:
    LetsMakeMoneyTutorialStep(StepTexts texts, float delaySeconds)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)), delay(delaySeconds) {}
    std::string buttonText;
    std::string text;
    float delay;  // [Units: s]
    float timer = 0.0f;
    bool isChecked = false;
    UI::TutorialUIScreen* tutorialScreen = nullptr;
    Components::PrisonCellComponent* cell = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override {}

private:
    void ShowMessage();
    void Connect();
};

}  // namespace Source::Scripts::Tutorial
