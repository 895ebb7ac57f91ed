/*
 * Reports the tutorial's progress and its on-screen guidance as one JSON object. The entry point
 * finds the tutorial system, works out the current node and step and fills in the progress fields;
 * helpers then add the message window and the arrow to the same object. The arrow's target comes
 * from the step, so the step has to be settled first. Before the tutorial has begun, the whole
 * result is null.
 */
#include <algorithm>

#include "actors/ArrowComponent.h"
#include "app/state/StateBlocks.h"
#include "app/state/StateJson.h"
#include "framework/UIManager.h"
#include "model/GameData.h"
#include "platform/Scene.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tutorial/ArrowToShopTutorialStep.h"
#include "tutorial/TutorialSystem.h"
#include "tutorial/TutorialUIScreen.h"

namespace app::state {

namespace {

using nlohmann::json;
using namespace Source::Scripts;

const UI::TutorialUIScreen* TutorialScreen() {
    for (const Corvane::UIScreen* s : Corvane::UIManager::uiScreens())
        if (const auto* t = dynamic_cast<const UI::TutorialUIScreen*>(s)) return t;
    return nullptr;
}

bool Shown(const platform::Component* widget) { return widget && platform::IsShownOnScreen(*widget); }

// Whether every node is done; asked without the system's own check, which logs each time.
bool AllDone(const Tutorial::TutorialSystem& t) {
    // Each node needs its key on record, and an empty node list also counts as done.
    // dataController is dereferenced unchecked, so the caller must test it first.
    return std::all_of(t.nodes.begin(), t.nodes.end(),
                       [&](const Tutorial::TutorialNode* n) { return t.dataController->HasKey(n->Key()); });
}

// The message window as the player sees it: its text only while it shows.
void AddWindows(json& out) {
    const UI::TutorialUIScreen* screen = TutorialScreen();
    const bool shown = screen && screen->IsOpen() && Shown(screen->text);
    out["windowShown"] = shown;
    out["text"] = shown ? json(screen->text->Text()) : json(nullptr);
    out["buttonText"] = shown && screen->buttonText ? json(screen->buttonText->Text()) : json(nullptr);
    // Judged apart from the message text, so the loot window can be reported as shown while
    // windowShown is false.
    out["lootWindowShown"] = screen && screen->IsOpen() && Shown(screen->buttonWindowLoot);
}

// Every step with a place to go aims the arrow; a hidden arrow points at nothing.
void AddArrow(json& out, const GameData& game, const Tutorial::TutorialStep* step) {
    const bool shown = game.arrowComponent && game.arrowComponent->Object().ActiveInHierarchy();
    out["arrowShown"] = shown;
    const platform::SceneObject* target = step ? step->PointerTarget() : nullptr;
    out["arrowTarget"] = shown && target ? NameOf(target) : json(nullptr);
}

// Counted over every node, from 1: the number the analytics events carry.
int StepNumber(const Tutorial::TutorialSystem& t, const Tutorial::TutorialNode& current) {
    // With nodes of 3 and 2 steps, the second one current and stepIndex 1, the 3 earlier steps
    // plus 1 plus 1 give step number 5.
    int before = 0;
    for (const Tutorial::TutorialNode* n : t.nodes) {
        if (n == &current) break;
        before += static_cast<int>(n->Steps().size());
    }
    return before + t.stepIndex + 1;
}

}  // namespace

json Tutorial(const platform::Scene& scene, const GameData& game) {
    const auto* tutorial = scene.FindFirst<Tutorial::TutorialSystem>(true);
    if (!tutorial || !tutorial->dataController) return nullptr;  // not begun yet
    const bool done = AllDone(*tutorial);
    // Once all is done the node is dropped, which leaves node, step and stepNumber null; stepIndex
    // is still reported as it stands.
    const Tutorial::TutorialNode* node = done ? nullptr : tutorial->node;
    const Tutorial::TutorialStep* step = nullptr;
    // An index at or past the number of steps leaves the step null instead of reading beyond the
    // list.
    if (node && tutorial->stepIndex < static_cast<int>(node->Steps().size()))
        step = node->Steps()[static_cast<std::size_t>(tutorial->stepIndex)].get();
    json out = {
        {"node", node ? json(node->Key()) : json(nullptr)},
        {"step", step ? json(step->ClassName()) : json(nullptr)},
        {"stepIndex", tutorial->stepIndex},
        {"stepNumber", step ? json(StepNumber(*tutorial, *node)) : json(nullptr)},
        {"completed", done},
        {"completedNodes", tutorial->dataController->CompletedNodes()},
    };
    AddWindows(out);
    AddArrow(out, game, step);
    const std::string& problem = tutorial->dataController->LoadProblem();
    out["loadProblem"] = problem.empty() ? json(nullptr) : json(problem);
    return out;
}

}  // namespace app::state
