#pragma once

#include "tutorial/MessageTutorialStep.h"

namespace Source::Scripts::Components {
class PrisonCellComponent;
}

namespace Source::Scripts::Tutorial {

// 1: wait for the first dollars; a hint shows after `delay` seconds spent outside cells.
class LetsMakeMoneyTutorialStep : public MessageTutorialStep {
public:
    LetsMakeMoneyTutorialStep(StepTexts texts, float delaySeconds)
        : MessageTutorialStep(std::move(texts)), delay(delaySeconds) {}
    float delay;  // [Units: s]
    float timer = 0.0f;
    bool isChecked = false;
    Components::PrisonCellComponent* cell = nullptr;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override {}
    // The cell it was first seen in goes with the scene; the next scene's is looked for again.
    void ForgetScene() override {
        MessageTutorialStep::ForgetScene();
        cell = nullptr;
        releases_.Clear();
    }

private:
    void ShowMessage();
    void Connect();

    platform::Subscriptions releases_;
};

}  // namespace Source::Scripts::Tutorial
