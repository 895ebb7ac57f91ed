/*
 * Carries a scene from start-up to teardown through static fields that outlive any one instance.
 * Start fills the injection list, lets the installers run, picks the game and player records out
 * of that list, and only then raises the start events and enters the launch states. State changes
 * go through the state machine and are mirrored in currentState, which receives the frame calls.
 * Reset drops listeners and injected items, while OnDestroy drops the pointers into the dying
 * scene.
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
// Compares the dynamic class exactly, so an object of a class derived from T is passed over. Null
// entries are skipped, and of several matches the first on the list wins.
template <class T>
T* FirstExactly(const std::vector<IInjectable*>& items) {
    for (IInjectable* item : items)
        if (item && typeid(*item) == typeid(T)) return static_cast<T*>(item);
    return nullptr;
}
}  // namespace

Bootstrap::Bootstrap() : Component(kExecutionOrder) {}
Bootstrap::~Bootstrap() = default;

void Bootstrap::Start() {
    running_ = this;
    itemsToInject.push_back(config);
    ownedGameData_ = std::make_unique<Source::Scripts::GameData>();
    itemsToInject.push_back(ownedGameData_.get());
    RegisterSystems();
    RunInstallers();
    // The lookups come after the installers, since those may still add to the list, and before the
    // events, whose listeners may ask for the records.
    gameData_ = FirstExactly<Source::Scripts::GameData>(itemsToInject);
    playerData_ = FirstExactly<Source::Scripts::PlayerData>(itemsToInject);
    if (!playerData_)
        throw std::logic_error("start-up needs a player-data installer: no player record was loaded");
    GamePreStartEvent.Invoke();
    GameStartEvent.Invoke();
    // A copy: a launch state's systems could change the list.
    const std::vector<GameStateID> launch = launchStates;
    for (GameStateID id : launch) ChangeGameState(id);
}

void Bootstrap::RegisterSystems() {
    systems.clear();
    for (GameSystem* s : GetScene().FindComponents<GameSystem>()) {
        // The key is the object's own class, not the base it was found by, so GetSystem must be
        // asked for that exact class.
        const std::type_index type(typeid(*s));
        if (!systems.emplace(type, s).second)
            throw std::logic_error("two active game systems of class " + TypeName(type) +
                                   ": one per class is allowed");
    }
}

void Bootstrap::RunInstallers() {
    std::vector<IInstaller*> installers = GetScene().FindComponents<IInstaller>();
    // Stable, so installers with equal Order keep the sequence in which the scene returned them.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const IInstaller* a, const IInstaller* b) { return a->Order() < b->Order(); });
    for (IInstaller* i : installers) i->Process();
}

void Bootstrap::SaveGame() { SaveEvent.Invoke(); }

void Bootstrap::ChangeGameState(GameStateID id) {
    if (!FSM) throw std::logic_error("ChangeGameState before the game states were installed");
    if (currentState) {
        StateExitEvent.Invoke(currentState->ID);
        lastState = currentState;
    }
    FSM->ChangeState(id);
    StateEnterEvent.Invoke(id);
    // Updated after the enter event: during it currentState is still the state being left. Reading
    // it from the machine rather than from id keeps the two in step if a listener changed the
    // state again.
    currentState = FSM->CurrentState();
}

void Bootstrap::GameRestart(int sceneIndex) {
    // Order matters: saving needs the SaveEvent listeners that Reset removes, and the scene is
    // loaded last so that it starts with empty events and an empty injection list.
    GameEndEvent.Invoke();
    SaveGame();
    platform::Engine* engine = running_ ? &running_->GetEngine() : nullptr;
    Reset();
    if (engine) engine->LoadScene(sceneIndex);
}

void Bootstrap::Reset() {
    SaveEvent.Clear();
    GameStartEvent.Clear();
    GamePreStartEvent.Clear();
    GameEndEvent.Clear();
    StateEnterEvent.Clear();
    StateExitEvent.Clear();
    itemsToInject.clear();
    // The bus outlives scenes: a reloaded scene must not reach the old scene's listeners.
    Source::Scripts::Systems::Event_System::InteractionEventBus::Clear();
}

GameStateID Bootstrap::GetCurrentGamestateID() {
    if (!currentState) throw std::logic_error("there is no current game state yet");
    return currentState->ID;
}

GameStateID Bootstrap::GetLastGamestateID() {
    if (!lastState) throw std::logic_error("there is no last game state yet");
    return lastState->ID;
}

void Bootstrap::Update() {
    if (currentState) currentState->Update();
}

void Bootstrap::LateUpdate() {
    if (currentState) currentState->LateUpdate();
}

void Bootstrap::FixedUpdate() {
    if (currentState) currentState->FixedUpdate();
}

void Bootstrap::OnDestroy() {
    // The states, the machine and the game record die with this scene: nothing may call them.
    if (running_ != this) return;
    // Only the instance that started last gets here, so an older one destroyed late cannot wipe
    // its successor's state.
    running_ = nullptr;
    currentState = nullptr;
    lastState = nullptr;
    FSM = nullptr;
    systems.clear();
    // A record owned by someone else stays; the one owned here is freed with this object.
    if (gameData_ == ownedGameData_.get()) gameData_ = nullptr;
}

}  // namespace Corvane
