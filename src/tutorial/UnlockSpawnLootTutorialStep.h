#pragma once

#include "platform/Event.h"
#include "tutorial/MessageTutorialStep.h"

namespace Source::Scripts::Tutorial {

// 3: explain looting once the character stands in a cell; done when the button is pressed.
class UnlockSpawnLootTutorialStep : public MessageTutorialStep {
public:
    explicit UnlockSpawnLootTutorialStep(StepTexts texts)
        : MessageTutorialStep(std::move(texts)) {}
    bool isChecked = false;

    void OnUpdate() override;

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override {
        MessageTutorialStep::ForgetScene();
        click_.Reset();
    }

private:
    platform::Subscription click_;
};

}  // namespace Source::Scripts::Tutorial
