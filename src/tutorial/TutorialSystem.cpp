#include "tutorial/TutorialSystem.h"

#include "actors/ArrowComponent.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "model/GameData.h"
#include "platform/SceneObject.h"
#include "tutorial/StepSupport.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/services/PreferencesStore.h"

namespace Source::Scripts::Tutorial {

void TutorialSystem::Begin() {
    // The two records are one progress: with the player's record kept aside as unreadable,
    // the game starts from the beginning, and so does the tutorial (it turns cell looting on).
    const auto* installer = GetScene().FindFirst<Corvane::PlayerDataInstaller>();
    const bool progressLost = installer && !installer->LoadProblem().empty();
    dataController = std::make_unique<TutorialDataController>(GetEngine().FindService<platform::PreferencesStore>(),
                                                              progressLost);
    if (IsTutorialCompleted()) return;
    SelectNode();
    BeginStep();
}

bool TutorialSystem::IsTutorialCompleted() const {
    for (const TutorialNode* n : nodes)
        if (!dataController->HasKey(n->Key())) return false;
    platform::DebugLog().Write("Tutorial passed");
    return true;
}

// Once no key is missing, node keeps its old value; BeginStep checks for completion before using
// it.
void TutorialSystem::SelectNode() {
    for (TutorialNode* n : nodes)
        if (!dataController->HasKey(n->Key())) {
            node = n;
            return;
        }
}

// A step whose goal the player has met already completes at once, and the next one is tried.
void TutorialSystem::BeginStep() {
    while (!IsTutorialCompleted()) {
        TutorialStep& s = Current();
        if (s.GoalMet()) {
            s.CompleteAtOnce(*this);
            CompleteStep();
            continue;
        }
        subscriptions.Keep(&s, s.CompleteEvent.Subscribe([this] { CompleteStepAndContinue(); }));
        s.Begin(*this);
        shouldUpdate = true;
        OnStepBegin.Invoke(s);
        return;
    }
}

void TutorialSystem::Update() {
    if (shouldUpdate && node) Current().OnUpdate();
    PointTheWay();
}

// Every step with a place to go shows the arrow towards it; the arrow hides once no step does.
void TutorialSystem::PointTheWay() {
    const GameData* game = Corvane::Bootstrap::GameData();
    Components::ArrowComponent* arrow = game ? game->arrowComponent : nullptr;
    if (!arrow) return;
    platform::SceneObject* target = shouldUpdate && node ? Current().PointerTarget() : nullptr;
    if (!target || !steps::Shown(target)) {
        // The arrow is hidden only if this system showed it, which leaves an arrow shown by other
        // code alone.
        if (pointing_) arrow->Object().SetActive(false);
        pointing_ = false;
        return;
    }
    arrow->Object().SetActive(true);
    arrow->UpdateDirection(target->Node());
    pointing_ = true;
}

void TutorialSystem::OnDestroy() {
    OnRunnerGone.Invoke();
    shouldUpdate = false;
    node = nullptr;
    stepIndex = 0;
    debugNode = nullptr;
    debugStep = nullptr;
    pointing_ = false;
}

void TutorialSystem::CompleteStepAndContinue() {
    CompleteStep();
    BeginStep();
}

void TutorialSystem::ExitStep() {
    subscriptions.Drop(&Current());
    shouldUpdate = false;
}

void TutorialSystem::CompleteStep() {
    ExitStep();
    // Listeners are told before stepIndex moves, because Current() reads it.
    OnStepComplete.Invoke(Current());
    ++stepIndex;
    // In a node of 3 steps the index reaches 3 after the last, the node's key is stored and
    // counting restarts at 0.
    if (stepIndex >= static_cast<int>(node->Steps().size())) {
        dataController->CompleteNode(node->Key());
        stepIndex = 0;
        SelectNode();
    }
}

void TutorialSystem::TestStep(TutorialNode* n, TutorialStep* s) {
    debugNode = n;
    debugStep = s;
}

}  // namespace Source::Scripts::Tutorial
