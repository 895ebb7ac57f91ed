#pragma once

#include "platform/Event.h"
#include "tutorial/MessageTutorialStep.h"

namespace Source::Scripts::Tutorial {

// 8: the first knives taken from a line; done when its message's button is pressed.
class TakeKnivesTutorialStep : public MessageTutorialStep {
public:
    explicit TakeKnivesTutorialStep(StepTexts texts)
        : MessageTutorialStep(std::move(texts)) {}

    void OnUpdate() override {}

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override {
        MessageTutorialStep::ForgetScene();
        taken_.Reset();
        release_.Reset();
        complete_.Reset();
    }

private:
    void Show();
    platform::Subscription taken_;
    platform::Subscription release_;
    platform::Subscription complete_;
};

}  // namespace Source::Scripts::Tutorial
