// A game state: a named group of systems with one list per callback, so each dispatch calls
// only the systems that implement it. The four frame lists are filled one main-loop pass
// after the state is built (or rebuilt by ContactStates); until then they call nobody.
#pragma once

#include <memory>
#include <vector>

#include "framework/GameStateID.h"
#include "framework/IGameSystem.h"

namespace platform {
class Engine;
}

namespace Corvane {

class GameState {
public:
    class Data {
    public:
        explicit Data(const std::vector<IGameSystem*>& systems);
        void FillFrameLists(const std::vector<IGameSystem*>& systems);

        std::vector<IGameSystem*> StartingSystems;
        std::vector<IGameSystem*> StateEnteringSystems;
        std::vector<IGameSystem*> InitingSystems;
        std::vector<IGameSystem*> StateExitingSystems;
        std::vector<IGameSystem*> GameEndingSystems;
        std::vector<IGameSystem*> UpdatingSystems;
        std::vector<IGameSystem*> LateUpdatingSystems;
        std::vector<IGameSystem*> FixedUpdatingSystems;
        std::vector<IGameSystem*> TickingSystems;
    };

    GameState(GameStateID id, std::vector<IGameSystem*> systems, platform::Engine& engine);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameStateID ID;
    std::vector<IGameSystem*> Systems;
    std::vector<GameState*> StatesIncludingSubstates;
    std::unique_ptr<Data> data;
    bool isInited = false;

    void ContactStates(const std::vector<GameState*>& statesInTheBegining,
                       const std::vector<GameState*>& statesInTheEnd);
    void GameStart();
    void GameEnd();
    void EnterState(GameStateID id);
    void Init();
    void ExitState(GameStateID id);
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void CustomTick();

private:
    void Setup();

    platform::Engine* engine_;
    // Lets a queued fill notice that its state (or its data) is gone.
    std::shared_ptr<Data*> pendingFill_;
};

}  // namespace Corvane
