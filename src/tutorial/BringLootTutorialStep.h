/*
 * A tutorial step that waits until the player is near a visible production line, shows its message
 * and completes on the message's button.
 */
#pragma once

#include "platform/Event.h"
#include "tutorial/MessageTutorialStep.h"

namespace platform {
class SceneObject;
}

namespace Source::Scripts::Tutorial {

// 7: near the first active production line, a message explains it; done on its button.
class BringLootTutorialStep : public MessageTutorialStep {
public:
    explicit BringLootTutorialStep(StepTexts texts)
        : MessageTutorialStep(std::move(texts)) {}
    // Set once the message is up; OnUpdate then returns at once instead of showing it every frame.
    bool isChecked = false;
    platform::SceneObject* target = nullptr;

    void OnUpdate() override;
    platform::SceneObject* PointerTarget() const override { return target; }

protected:
    void OnBegin() override;
    void OnComplete() override;
    void ForgetScene() override {
        MessageTutorialStep::ForgetScene();
        target = nullptr;
        click_.Reset();
    }

private:
    static platform::SceneObject* FirstActiveLine();
    void ClickToButton();
    // Taken when the message is shown and dropped on completion or with the scene.
    platform::Subscription click_;
};

}  // namespace Source::Scripts::Tutorial
