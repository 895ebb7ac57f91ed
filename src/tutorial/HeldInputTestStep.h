// The debug steps: each completes in its frame update while its button or key is held, so a
// designer can walk a node through by hand. Begin and complete do nothing.
#pragma once

#include "platform/ui/InputSource.h"
#include "tutorial/TutorialStep.h"

namespace Source::Scripts::Tutorial {

class HeldInputTestStep : public TutorialStep {
public:
    void OnUpdate() override;

protected:
    explicit HeldInputTestStep(platform::HeldInput input) : input_(input) {}
    void OnBegin() override {}
    void OnComplete() override {}

private:
    platform::HeldInput input_;
};

// Done while the primary pointer button is held.
class TestStep1 : public HeldInputTestStep {
public:
    TestStep1() : HeldInputTestStep(platform::HeldInput::PrimaryPointer) {}
};

// Done while the secondary pointer button is held.
class TestStep2 : public HeldInputTestStep {
public:
    TestStep2() : HeldInputTestStep(platform::HeldInput::SecondaryPointer) {}
};

// Done while the space key is held.
class TestStep3 : public HeldInputTestStep {
public:
    TestStep3() : HeldInputTestStep(platform::HeldInput::Space) {}
};

}  // namespace Source::Scripts::Tutorial
