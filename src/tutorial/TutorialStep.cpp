/*
 * Links a step to its runner and frames the subclass's OnBegin() and OnComplete() with logging and
 * the completion signal.
 */
#include "tutorial/TutorialStep.h"

#include <typeindex>

#include "framework/TypeName.h"
#include "platform/Log.h"
#include "tutorial/StepSupport.h"
#include "tutorial/TutorialSystem.h"

namespace Source::Scripts::Tutorial {

std::string TutorialStep::ClassName() const {
    const std::string full = Corvane::TypeName(std::type_index(typeid(*this)));
    // Keeps what follows the last "::", so "A::B::Step" becomes "Step"; a name without one is
    // returned whole.
    const auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

void TutorialStep::Begin(TutorialSystem& runner) {
    system = &runner;
    runnerGone_ = runner.OnRunnerGone.Subscribe([this] { SceneUnloaded(); });
    platform::DebugLog().Write("Tutorial step " + ClassName() + " " + "begins");
    OnBegin();
}

// CompleteEvent is not raised here: TutorialSystem::BeginStep() moves on to the next step itself.
void TutorialStep::CompleteAtOnce(TutorialSystem& runner) {
    system = &runner;
    platform::DebugLog().Write("Tutorial step " + ClassName() + " " + "completed: its goal was met already");
    OnComplete();
    system = nullptr;
}

void TutorialStep::SceneUnloaded() {
    system = nullptr;
    ForgetScene();
}

void TutorialStep::Complete() {
    platform::DebugLog().Write("Tutorial step " + ClassName() + " " + "completed");
    // Must come before the event, whose handler begins the next step: a Release() run afterwards
    // would undo that step's Block().
    OnComplete();
    CompleteEvent.Invoke();
}

}  // namespace Source::Scripts::Tutorial
