/*
 * Builds one state per state component in the scene, registers them all in a new state machine and
 * publishes that machine and the launch order through Bootstrap. It works in passes because
 * linking additional states looks them up by id, so every state must be registered first. From
 * then on the states are driven by the machine's enter and exit events and the game's start and
 * end events.
 */
#include "framework/GameStateInstaller.h"

#include <map>
#include <stdexcept>

#include "framework/Bootstrap.h"
#include "framework/GameStateComponent.h"
#include "platform/Scene.h"

namespace Corvane {

void GameStateInstaller::Process() {
    const std::vector<GameStateID> launch =
        useArray ? gameStatesOrder : std::vector<GameStateID>{firstGameState};

    const std::vector<GameStateComponent*> components = GetScene().FindComponents<GameStateComponent>();
    std::map<GameStateID, GameState*> states;
    for (GameStateComponent* c : components) {
        // AddState would silently ignore a second state under the same id, so a duplicate throws
        // here.
        if (states.count(c->ID()))
            throw std::logic_error("two game state components have the id " + ToString(c->ID()));
        states[c->ID()] = &c->CreateState();
    }

    fsm = std::make_unique<FSMProcessor<GameStateID, GameState>>();
    for (GameStateComponent* c : components) {
        GameState* s = states[c->ID()];
        fsm->AddState(c->ID(), s);
        subscriptions += fsm->OnStateEnter.Subscribe(s, &GameState::EnterState);
        subscriptions += fsm->OnStateExit.Subscribe(s, &GameState::ExitState);
        subscriptions += Bootstrap::GameStartEvent().Subscribe(s, &GameState::GameStart);
        subscriptions += Bootstrap::GameEndEvent().Subscribe(s, &GameState::GameEnd);
    }

    for (GameStateComponent* c : components) {
        if (!c->UseAdditionalStates()) continue;
        std::vector<GameState*> begin;
        std::vector<GameState*> end;
        // GetState throws std::out_of_range for an id that no component declares.
        for (GameStateID id : c->AdditionalStatesInTheBegining()) begin.push_back(fsm->GetState(id));
        for (GameStateID id : c->AdditionalStatesInTheEnd()) end.push_back(fsm->GetState(id));
        fsm->GetState(c->ID())->ContactStates(begin, end);
    }

    Bootstrap::launchStates() = launch;
    Bootstrap::FSM() = fsm.get();
}

}  // namespace Corvane
