// The one framework object of a scene: it starts the game (registers the systems, runs the
// installers by Order, injects, announces the start, enters the launch states) and then
// forwards every frame, late pass and physics step to the current game state.
// Its shared fields belong to the game session the engine owns (SessionContext); any code
// reaches the records and the state changes through its static names.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "framework/FSMProcessor.h"
#include "framework/GameConfig.h"
#include "framework/GameState.h"
#include "framework/GameStateID.h"
#include "framework/GameSystem.h"
#include "framework/IInjectable.h"
#include "framework/SessionContext.h"
#include "framework/TypeName.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace Corvane {

class Bootstrap : public platform::Component {
public:
    // After ordinary components (0), so the screens are on the injection list; before the
    // data inspector (600).
    static constexpr int kExecutionOrder = 500;
    Bootstrap();
    ~Bootstrap() override;

    GameConfig* config = nullptr;

    // The session's shared fields (SessionContext), by the names the game uses. Without a
    // live engine each throws std::logic_error: there is no game to reach.
    static std::vector<GameStateID>& launchStates() { return Shared("Bootstrap::launchStates").launchStates; }
    static std::map<std::type_index, GameSystem*>& systems() { return Shared("Bootstrap::systems").systems; }
    static std::vector<IInjectable*>& itemsToInject() { return Shared("Bootstrap::itemsToInject").itemsToInject; }
    static FSMProcessor<GameStateID, GameState>*& FSM() { return Shared("Bootstrap::FSM").FSM; }
    static GameState*& lastState() { return Shared("Bootstrap::lastState").lastState; }
    static GameState*& currentState() { return Shared("Bootstrap::currentState").currentState; }

    static Source::Scripts::PlayerData* PlayerData() { return Shared("Bootstrap::PlayerData").playerData; }
    static void PlayerData(Source::Scripts::PlayerData* data) { Shared("Bootstrap::PlayerData").playerData = data; }
    static Source::Scripts::GameData* GameData() { return Shared("Bootstrap::GameData").gameData; }
    static void GameData(Source::Scripts::GameData* data) { Shared("Bootstrap::GameData").gameData = data; }

    static platform::Event<>& GamePreStartEvent() { return Shared("Bootstrap::GamePreStartEvent").gamePreStartEvent; }
    static platform::Event<>& GameStartEvent() { return Shared("Bootstrap::GameStartEvent").gameStartEvent; }
    static platform::Event<>& GameEndEvent() { return Shared("Bootstrap::GameEndEvent").gameEndEvent; }
    static platform::Event<>& SaveEvent() { return Shared("Bootstrap::SaveEvent").saveEvent; }
    static platform::Event<GameStateID>& StateEnterEvent() { return Shared("Bootstrap::StateEnterEvent").stateEnterEvent; }
    static platform::Event<GameStateID>& StateExitEvent() { return Shared("Bootstrap::StateExitEvent").stateExitEvent; }

    static void SaveGame();
    static void ChangeGameState(GameStateID id);
    static void GameRestart(int sceneIndex);
    static void Reset();

    template <class T>
    static T* GetSystem();
    static GameStateID GetCurrentGamestateID();
    static GameStateID GetLastGamestateID();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void RegisterSystems();
    void RunInstallers();

    static SessionContext& Shared(const char* caller) { return SessionContext::Current(caller); }

    std::unique_ptr<Source::Scripts::GameData> ownedGameData_;
};

template <class T>
T* Bootstrap::GetSystem() {
    const auto& registered = systems();
    const auto it = registered.find(std::type_index(typeid(T)));
    if (it == registered.end())
        throw std::out_of_range("no registered system of class " + TypeName(typeid(T)));
    return static_cast<T*>(it->second);
}

}  // namespace Corvane
