#pragma once

#include "platform/Event.h"
#include "tutorial/MessageTutorialStep.h"

namespace Source::Scripts::Tutorial {

// 2: show the cell to buy; done when a cell is bought, which switches cell looting on.
class ShowLockPrisonCellTutorialStep : public MessageTutorialStep {
public:
    explicit ShowLockPrisonCellTutorialStep(StepTexts texts)
        : MessageTutorialStep(std::move(texts)) {}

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
