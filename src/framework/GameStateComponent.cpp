/*
 * Builds a GameState from the systems found in the component's object tree. GetState builds only
 * when none exists, while CreateState always builds afresh.
 */
#include "framework/GameStateComponent.h"

#include <functional>

#include "platform/SceneObject.h"

namespace Corvane {

std::vector<IGameSystem*> GameStateComponent::CollectSystems() const {
    std::vector<IGameSystem*> out;
    const std::function<void(const platform::SceneObject&)> walk =
        [&](const platform::SceneObject& o) {
            if (auto* s = o.GetComponent<IGameSystem>()) out.push_back(s);
            for (const auto& child : o.Children()) walk(*child);
        };
    walk(Object());
    return out;
}

GameState& GameStateComponent::CreateState() {
    // The assignment destroys any earlier state, so pointers taken from a previous call stop being
    // valid.
    state = std::make_unique<GameState>(id, CollectSystems(), GetEngine());
    return *state;
}

GameState& GameStateComponent::GetState() { return state ? *state : CreateState(); }

}  // namespace Corvane
