/*
 * Polls the input service on each update and completes while the chosen input is held; without a
 * service the step keeps waiting.
 */
#include "tutorial/HeldInputTestStep.h"

#include "platform/Engine.h"
#include "tutorial/TutorialSystem.h"

namespace Source::Scripts::Tutorial {

void HeldInputTestStep::OnUpdate() {
    const auto* input = system->GetEngine().FindService<platform::InputSource>();
    if (input && input->Held(input_)) Complete();
}

}  // namespace Source::Scripts::Tutorial
