/*
 * Runs the systems of a game state, and of the states joined to it, by sorting them once into one
 * list per callback. Setup builds these lists anew whenever the set of states changes; those for
 * start, enter, init, exit and end are ready at once, while the per-frame ones are filled by a
 * task posted to the engine. Until that task runs, the frame methods find empty lists and call
 * nothing. States and systems are held by raw pointer and must outlive their use here.
 */
#include "framework/GameState.h"

#include "framework/GameSystem.h"
#include "platform/Engine.h"

namespace Corvane {

namespace {
using List = std::vector<IGameSystem*>;

// Keeps the input order, which thus becomes the calling order, and does not remove duplicates: a
// system listed in two joined states is called twice.
List Select(const List& systems, SystemCallback c) {
    List out;
    for (IGameSystem* s : systems)
        if (CallbacksOf(*s) & Bit(c)) out.push_back(s);
    return out;
}

// The list belongs to the Data that Setup replaces, so a callback must not rebuild the very state
// whose list is being walked.
void Each(const List& list, void (IGameSystem::*callback)()) {
    // Indexing, not iterators: a callback may rebuild the lists of another state.
    for (std::size_t i = 0; i < list.size(); ++i) (list[i]->*callback)();
}
}  // namespace

GameState::Data::Data(const List& systems)
    : StartingSystems(Select(systems, SystemCallback::GameStart)),
      StateEnteringSystems(Select(systems, SystemCallback::StateEnter)),
      InitingSystems(Select(systems, SystemCallback::Init)),
      StateExitingSystems(Select(systems, SystemCallback::StateExit)),
      GameEndingSystems(Select(systems, SystemCallback::GameEnd)) {}

void GameState::Data::FillFrameLists(const List& systems) {
    UpdatingSystems = Select(systems, SystemCallback::Update);
    LateUpdatingSystems = Select(systems, SystemCallback::LateUpdate);
    FixedUpdatingSystems = Select(systems, SystemCallback::FixedUpdate);
    TickingSystems = Select(systems, SystemCallback::CustomTick);
}

GameState::GameState(GameStateID id, List systems, platform::Engine& engine)
    : ID(id), Systems(std::move(systems)), StatesIncludingSubstates{this}, engine_(&engine) {
    Setup();
}

void GameState::Setup() {
    List all;
    // Takes just the direct systems of each joined state; states joined to those in turn are not
    // followed.
    for (const GameState* s : StatesIncludingSubstates)
        all.insert(all.end(), s->Systems.begin(), s->Systems.end());
    data = std::make_unique<Data>(all);
    // The frame lists wait for the main loop's next pass; a rebuild cancels a pending fill.
    pendingFill_ = std::make_shared<Data*>(data.get());
    // The task holds a weak reference, and pendingFill_ is the owner. A newer Setup, or the end of
    // this state, releases it, so an outdated task finds nothing to lock and never touches a freed
    // Data.
    std::weak_ptr<Data*> token = pendingFill_;
    engine_->Post([token, all] {
        if (auto alive = token.lock()) (*alive)->FillFrameLists(all);
    });
}

void GameState::ContactStates(const std::vector<GameState*>& statesInTheBegining,
                              const std::vector<GameState*>& statesInTheEnd) {
    // Joining {A} in front and {B} behind gives A, this, B, and callbacks run in that order.
    // Another call wraps the existing sequence again instead of replacing it.
    std::vector<GameState*> states = statesInTheBegining;
    states.insert(states.end(), StatesIncludingSubstates.begin(), StatesIncludingSubstates.end());
    states.insert(states.end(), statesInTheEnd.begin(), statesInTheEnd.end());
    StatesIncludingSubstates = std::move(states);
    Setup();
}

void GameState::GameStart() { Each(data->StartingSystems, &IGameSystem::OnGameStart); }
void GameState::GameEnd() { Each(data->GameEndingSystems, &IGameSystem::OnGameEnd); }

void GameState::EnterState(GameStateID id) {
    // Other ids are ignored, so this can listen to an event that announces every state. Init comes
    // first, so systems are initialised before their first OnStateEnter.
    if (id != ID) return;
    Init();
    Each(data->StateEnteringSystems, &IGameSystem::OnStateEnter);
}

void GameState::Init() {
    if (isInited) return;
    Each(data->InitingSystems, &IGameSystem::OnInit);
    // Set after the loop, so if an OnInit throws, the next entry starts again from the first
    // system. Setup leaves the flag alone: systems joined after the first entry get no OnInit.
    isInited = true;
}

void GameState::ExitState(GameStateID id) {
    if (id != ID) return;
    Each(data->StateExitingSystems, &IGameSystem::OnStateExit);
}

void GameState::Update() { Each(data->UpdatingSystems, &IGameSystem::OnUpdate); }
void GameState::LateUpdate() { Each(data->LateUpdatingSystems, &IGameSystem::OnLateUpdate); }
void GameState::FixedUpdate() { Each(data->FixedUpdatingSystems, &IGameSystem::OnFixedUpdate); }
void GameState::CustomTick() { Each(data->TickingSystems, &IGameSystem::OnCustomTick); }

}  // namespace Corvane
