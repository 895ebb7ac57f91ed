// What the screen shows: the HUD's counters, the texts of the open screens, the pop-up labels.
#include <array>
#include <typeindex>

#include "app/state/StateBlocks.h"
#include "app/state/StateJson.h"
#include "economy/PopUpCanvasComponent.h"
#include "economy/PopUpComponent.h"
#include "economy/PopUpSystem.h"
#include "framework/UIManager.h"
#include "model/GameData.h"
#include "model/GameUI.h"
#include "platform/Scene.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace app::state {

namespace {

using nlohmann::json;
using namespace Source::Scripts;

// The lookup is by exact class, so a screen registered under a derived type is not found; null
// means there is no entry.
const Corvane::UIScreen* ScreenOf(std::type_index type) {
    const auto it = Corvane::UIManager::uiScreensByType().find(type);
    return it == Corvane::UIManager::uiScreensByType().end() ? nullptr : it->second;
}

// The texts of a screen a player can read now, by the label's object name.
json ShownTexts(const platform::SceneObject& screen) {
    // A JSON object holds one value per key, so when two shown labels share a name the later one
    // replaces the earlier.
    json texts = json::object();
    for (const platform::UIText* t : screen.GetComponentsInChildren<platform::UIText>())
        if (platform::IsShownOnScreen(*t)) texts[t->Object().Name()] = t->Text();
    return texts;
}

}  // namespace

// Goes from plate to label by name: "MoneyCounter" leads to the object "MoneyCounter.Text" under
// the GameUI screen. If that object is renamed, its amount silently drops out of the result.
json Hud() {
    // The counters by the amount they show, and the plate each is drawn on.
    static constexpr std::array<std::pair<const char*, const char*>, 3> kCounters = {{
        {"dollars", "MoneyCounter"},
        {"knives", "KnivesCounter"},
        {"things", "ThingsCounter"},
    }};
    json out = json::object();
    const Corvane::UIScreen* hud = ScreenOf(typeid(UI::GameUI));
    if (!hud) return out;
    for (const auto& [amount, plate] : kCounters) {
        const std::string label = std::string(plate) + ".Text";
        const platform::UIText* text = nullptr;
        // There is no early exit: with several objects of that name, the last one found counts.
        for (const platform::UIText* t : hud->Object().GetComponentsInChildren<platform::UIText>(true))
            if (t->Object().Name() == label) text = t;
        if (!text) continue;
        // The text is given even while hidden, so a reader must check "shown", which needs both an
        // open screen and a visible label.
        out[amount] = {{"text", text->Text()}, {"shown", hud->IsOpen() && platform::IsShownOnScreen(*text)}};
    }
    return out;
}

json Windows() {
    json out = json::array();
    for (const Corvane::UIScreen* s : Corvane::UIManager::uiScreens())
        if (s->IsOpen()) out.push_back({{"name", s->Object().Name()}, {"texts", ShownTexts(s->Object())}});
    return out;
}

// Without a pop-up canvas the label array is empty, not null. A label's text and position turn
// null separately, each when its own component is missing.
json PopUps(const GameData& game) {
    json labels = json::array();
    if (game.popUpCanvasComponent)
        for (const Components::PopUpComponent* p :
             game.popUpCanvasComponent->Object().GetComponentsInChildren<Components::PopUpComponent>()) {
            const platform::UIRect* rect = p->GetComponent<platform::UIRect>();
            labels.push_back({{"text", p->Text() ? json(p->Text()->Text()) : json(nullptr)},
                              {"position", rect ? Vec(rect->ScreenPosition()) : json(nullptr)}});
        }
    // A dropped count of 0 can mean either that nothing was dropped or that no pop-up system is
    // running.
    const auto* system = RunningSystem<Systems::PopUpSystem>();
    return {{"labels", std::move(labels)}, {"dropped", system ? system->DroppedCount() : 0}};
}

}  // namespace app::state
