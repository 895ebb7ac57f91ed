#pragma once

#include <memory>
#include <vector>

#include "framework/GameState.h"
#include "platform/Component.h"

namespace Corvane {

// Declares one game state: the systems on this object and below it belong to it.
class GameStateComponent : public platform::Component {
public:
    explicit GameStateComponent(GameStateID stateId = GameStateID::Loading) : id(stateId) {}

    GameStateID id;
    bool useAdditionalStates = false;
    std::vector<GameStateID> additionalStatesInTheBegining;
    std::vector<GameStateID> additionalStatesInTheEnd;

    GameStateID ID() const { return id; }
    bool UseAdditionalStates() const { return useAdditionalStates; }
    const std::vector<GameStateID>& AdditionalStatesInTheBegining() const {
        return additionalStatesInTheBegining;
    }
    const std::vector<GameStateID>& AdditionalStatesInTheEnd() const {
        return additionalStatesInTheEnd;
    }

    GameState& CreateState();
    GameState& GetState();

    // Depth-first from this object, inactive objects included: each object's first system.
    std::vector<IGameSystem*> CollectSystems() const;

private:
    std::unique_ptr<GameState> state;
};

}  // namespace Corvane
