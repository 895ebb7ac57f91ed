/*
 * Brings a scene's game to life and drives its states. Start fills the injection list, registers
 * the systems, runs the installers, picks the two records out of the list, fires the start events
 * and enters the launch states; the frame calls then go to the current state. What is shared sits
 * in the engine's session rather than in this component, so a restart must clear the listeners and
 * OnDestroy must drop the pointers that die with the scene.
 */
#include "framework/Bootstrap.h"

#include <algorithm>

#include "framework/IInstaller.h"
#include "framework/TypeName.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace Corvane {

namespace {
template <class T>
T* FirstExactly(const std::vector<IInjectable*>& items) {
    // Compares the exact dynamic type, so an object of a class derived from T is passed over, as
    // are null entries. The first match wins.
    for (IInjectable* item : items)
        if (item && typeid(*item) == typeid(T)) return static_cast<T*>(item);
    return nullptr;
}
}  // namespace

Bootstrap::Bootstrap() : Component(kExecutionOrder) {}
Bootstrap::~Bootstrap() = default;

void Bootstrap::Start() {
    SessionContext& session = SessionContext::Of(GetEngine());
    session.running = this;
    session.itemsToInject.push_back(config);
    ownedGameData_ = std::make_unique<Source::Scripts::GameData>();
    session.itemsToInject.push_back(ownedGameData_.get());
    RegisterSystems();
    RunInstallers();
    // Searched only after the installers have run, since the player record reaches the list
    // through one of them.
    session.gameData = FirstExactly<Source::Scripts::GameData>(session.itemsToInject);
    session.playerData = FirstExactly<Source::Scripts::PlayerData>(session.itemsToInject);
    if (!session.playerData)
        throw std::logic_error("start-up needs a player-data installer: no player record was loaded");
    session.gamePreStartEvent.Invoke();
    session.gameStartEvent.Invoke();
    // A copy: a launch state's systems could change the list.
    const std::vector<GameStateID> launch = session.launchStates;
    for (GameStateID id : launch) ChangeGameState(id);
}

void Bootstrap::RegisterSystems() {
    auto& registered = SessionContext::Of(GetEngine()).systems;
    // The map belongs to the session: an entry left from an earlier scene would make emplace fail
    // for the same class and be reported as a duplicate.
    registered.clear();
    for (GameSystem* s : GetScene().FindComponents<GameSystem>()) {
        // The key is the object's dynamic class, so GetSystem finds a system by its concrete class
        // and not by a base.
        const std::type_index type(typeid(*s));
        if (!registered.emplace(type, s).second)
            throw std::logic_error("two active game systems of class " + TypeName(type) +
                                   ": one per class is allowed");
    }
}

void Bootstrap::RunInstallers() {
    std::vector<IInstaller*> installers = GetScene().FindComponents<IInstaller>();
    // Stable, so installers of equal Order keep the order the scene returned them in: orders 5, 1,
    // 5 run as 1, first 5, second 5.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const IInstaller* a, const IInstaller* b) { return a->Order() < b->Order(); });
    for (IInstaller* i : installers) i->Process();
}

void Bootstrap::SaveGame() { Shared("Bootstrap::SaveGame").saveEvent.Invoke(); }

void Bootstrap::ChangeGameState(GameStateID id) {
    SessionContext& session = Shared("Bootstrap::ChangeGameState");
    if (!session.FSM) throw std::logic_error("ChangeGameState before the game states were installed");
    // The first change has no state to leave: no exit event fires and lastState stays as it was.
    if (session.currentState) {
        session.stateExitEvent.Invoke(session.currentState->ID);
        session.lastState = session.currentState;
    }
    session.FSM->ChangeState(id);
    // Enter listeners should use the ID they are given, because this function updates currentState
    // only after they return.
    session.stateEnterEvent.Invoke(id);
    session.currentState = session.FSM->CurrentState();
}

void Bootstrap::GameRestart(int sceneIndex) {
    SessionContext& session = Shared("Bootstrap::GameRestart");
    // The end event comes before the save, so what its listeners change in the records can still
    // be stored; both must come before Reset, which removes the listeners.
    session.gameEndEvent.Invoke();
    SaveGame();
    platform::Engine* engine = session.running ? &session.running->GetEngine() : nullptr;
    Reset();
    if (engine) engine->LoadScene(sceneIndex);
}

// Clears listeners and the injection list only. The states, the machine and the systems stay until
// OnDestroy.
void Bootstrap::Reset() {
    SessionContext& session = Shared("Bootstrap::Reset");
    session.saveEvent.Clear();
    session.gameStartEvent.Clear();
    session.gamePreStartEvent.Clear();
    session.gameEndEvent.Clear();
    session.stateEnterEvent.Clear();
    session.stateExitEvent.Clear();
    session.itemsToInject.clear();
    // The bus outlives scenes: a reloaded scene must not reach the old scene's listeners.
    Source::Scripts::Systems::Event_System::InteractionEventBus::Clear();
}

GameStateID Bootstrap::GetCurrentGamestateID() {
    const GameState* current = currentState();
    if (!current) throw std::logic_error("there is no current game state yet");
    return current->ID;
}

GameStateID Bootstrap::GetLastGamestateID() {
    const GameState* last = lastState();
    if (!last) throw std::logic_error("there is no last game state yet");
    return last->ID;
}

void Bootstrap::Update() {
    // Nothing is forwarded while there is no current state, as before the first launch state is
    // entered.
    if (GameState* current = SessionContext::Of(GetEngine()).currentState) current->Update();
}

void Bootstrap::LateUpdate() {
    if (GameState* current = SessionContext::Of(GetEngine()).currentState) current->LateUpdate();
}

void Bootstrap::FixedUpdate() {
    if (GameState* current = SessionContext::Of(GetEngine()).currentState) current->FixedUpdate();
}

void Bootstrap::OnDestroy() {
    // The states, the machine and the game record die with this scene (a restart keeps the
    // session): nothing may call them.
    SessionContext& session = SessionContext::Of(GetEngine());
    // If another Bootstrap has already started and taken over the session, its pointers must
    // survive the end of this one.
    if (session.running != this) return;
    session.running = nullptr;
    session.currentState = nullptr;
    session.lastState = nullptr;
    session.FSM = nullptr;
    session.systems.clear();
    // The record is freed with this component; a different one set through the static setter is
    // left in place.
    if (session.gameData == ownedGameData_.get()) session.gameData = nullptr;
}

}  // namespace Corvane
