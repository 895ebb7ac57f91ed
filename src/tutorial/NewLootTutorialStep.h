#pragma once

#include "platform/Event.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialStep.h"

namespace Source::Scripts::Tutorial {

// 4: show the loot window at every touch of things; done when its button is pressed.
class NewLootTutorialStep : public TutorialStep {
public:
    UI::TutorialUIScreen* tutorialScreen = nullptr;
    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override {
        tutorialScreen = nullptr;
        click_.Reset();
        looted_.Reset();
    }

private:
    void Show();
    platform::Subscription click_;
    platform::Subscription looted_;
};

}  // namespace Source::Scripts::Tutorial
