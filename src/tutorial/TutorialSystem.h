// Runs the tutorial's nodes one after another, each node's steps in order, from the first
// node not yet completed; a node counts as done once its last step completes.
#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "tutorial/TutorialDataController.h"
#include "tutorial/TutorialNode.h"

namespace Source::Scripts::Tutorial {

class TutorialSystem : public platform::Component {
public:
    std::vector<TutorialNode*> nodes;  // in the order they are offered
    TutorialNode* node = nullptr;
    int stepIndex = 0;
    TutorialNode* debugNode = nullptr;
    TutorialStep* debugStep = nullptr;
    platform::Event<TutorialStep&> OnStepBegin;
    platform::Event<TutorialStep&> OnStepComplete;
    // Raised as the runner goes with its scene: the steps begun here let go of that scene.
    platform::Event<> OnRunnerGone;
    std::unique_ptr<TutorialDataController> dataController;
    bool shouldUpdate = false;

    TutorialSystem() = default;
    TutorialSystem(const TutorialSystem&) = delete;

    void Begin();
    void Update() override;
    // The scene is going: every step begun here drops what it held of it. The nodes are not
    // walked: they may have gone first (a test's), or outlive the runner.
    void OnDestroy() override;
    bool IsTutorialCompleted() const;

    void TestStep(TutorialNode* node, TutorialStep* step);
    void TestStep() {}
    void VerifyNodes() {}

private:
    void SelectNode();
    void BeginStep();
    void CompleteStepAndContinue();
    void CompleteStep();
    void ExitStep();
    void PointTheWay();
    TutorialStep& Current() const { return *node->Steps()[static_cast<std::size_t>(stepIndex)]; }

    bool pointing_ = false;  // the arrow shows because of a step's target
};

}  // namespace Source::Scripts::Tutorial
