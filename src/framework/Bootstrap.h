// The one framework object of a scene: it starts the game (registers the systems, runs the
// installers by Order, injects, announces the start, enters the launch states) and then
// forwards every frame, late pass and physics step to the current game state.
// Its shared fields are process-wide, so any code reaches the records and the state changes.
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

    static inline std::vector<GameStateID> launchStates;
    static inline std::map<std::type_index, GameSystem*> systems;
    static inline std::vector<IInjectable*> itemsToInject;
    static inline FSMProcessor<GameStateID, GameState>* FSM = nullptr;
    static inline GameState* lastState = nullptr;
    static inline GameState* currentState = nullptr;

    static Source::Scripts::PlayerData* PlayerData() { return playerData_; }
    static void PlayerData(Source::Scripts::PlayerData* data) { playerData_ = data; }
    static Source::Scripts::GameData* GameData() { return gameData_; }
    static void GameData(Source::Scripts::GameData* data) { gameData_ = data; }

    static inline platform::Event<> GamePreStartEvent;
    static inline platform::Event<> GameStartEvent;
    static inline platform::Event<> GameEndEvent;
    static inline platform::Event<> SaveEvent;
    static inline platform::Event<GameStateID> StateEnterEvent;
    static inline platform::Event<GameStateID> StateExitEvent;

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

    std::unique_ptr<Source::Scripts::GameData> ownedGameData_;
    static inline Source::Scripts::PlayerData* playerData_ = nullptr;
    static inline Source::Scripts::GameData* gameData_ = nullptr;
    static inline Bootstrap* running_ = nullptr;
};

template <class T>
T* Bootstrap::GetSystem() {
    const auto it = systems.find(std::type_index(typeid(T)));
    if (it == systems.end())
        throw std::out_of_range("no registered system of class " + TypeName(typeid(T)));
    return static_cast<T*>(it->second);
}

}  // namespace Corvane
