// A step that speaks through the tutorial screen's message window: its text, its button's
// label and the screen it found.
#pragma once

#include <string>

#include "tutorial/StepSupport.h"
#include "tutorial/TutorialStep.h"

namespace Source::Scripts::Tutorial {

class MessageTutorialStep : public TutorialStep {
public:
    std::string buttonText;
    std::string text;
    UI::TutorialUIScreen* tutorialScreen = nullptr;

protected:
    explicit MessageTutorialStep(StepTexts texts)
        : buttonText(std::move(texts.buttonText)), text(std::move(texts.text)) {}
    void ForgetScene() override { tutorialScreen = nullptr; }
};

}  // namespace Source::Scripts::Tutorial
