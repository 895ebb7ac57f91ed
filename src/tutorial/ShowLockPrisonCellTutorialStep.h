#pragma once

#include "platform/Event.h"
#include "tutorial/MessageTutorialStep.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Tutorial {

// 2: show the cell to buy; done when a cell is bought, which switches cell looting on.
class ShowLockPrisonCellTutorialStep : public MessageTutorialStep {
public:
    explicit ShowLockPrisonCellTutorialStep(StepTexts texts)
        : MessageTutorialStep(std::move(texts)) {}

    void OnUpdate() override;
    // The unlock point of the cell the step shows, once the message is read.
    platform::SceneObject* PointerTarget() const override { return released_ ? cellUnlock_ : nullptr; }

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override {
        MessageTutorialStep::ForgetScene();
        cellUnlock_ = nullptr;
        released_ = false;
        alreadyBought_ = false;
        click_.Reset();
        unlocked_.Reset();
    }

private:
    static bool AnyCellBought();
    void ClickToButton();
    platform::Subscription click_;
    platform::Subscription unlocked_;
    platform::SceneObject* cellUnlock_ = nullptr;
    bool released_ = false;
    bool alreadyBought_ = false;
};

}  // namespace Source::Scripts::Tutorial
