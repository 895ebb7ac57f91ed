// The shared state of one game session: the bootstrap's registries, records and events, the
// screen registry and the interaction bus. The engine owns it (an engine service), so a new
// engine starts a new session and nothing of a finished game outlives its engine. The game's
// own names (`Bootstrap::PlayerData()`, `UIManager::GetUIScreen<T>()`,
// `InteractionEventBus::Publish`) are thin accessors to the live engine's session.
#pragma once

#include <cstdint>
#include <map>
#include <typeindex>
#include <vector>

#include "framework/FSMProcessor.h"
#include "framework/GameStateID.h"
#include "platform/EngineService.h"
#include "platform/Event.h"

namespace platform {
class Engine;
}

namespace Source::Scripts {
class PlayerData;
class GameData;
}  // namespace Source::Scripts

namespace Source::Scripts::Systems::Event_System {
enum class InteractionEventType : std::int32_t;
class IEventData;
}  // namespace Source::Scripts::Systems::Event_System

namespace Corvane {

class Bootstrap;
class GameState;
class GameSystem;
class IInjectable;
class UIScreen;

class SessionContext : public platform::EngineService {
public:
    // The live engine's session, made on first use. Without a live engine there is no game
    // to reach: throws std::logic_error naming `caller`.
    static SessionContext& Current(const char* caller);
    // The live engine's session, or nullptr when no game is running.
    static SessionContext* Find();
    // The session of a given engine (what a component of its scene uses).
    static SessionContext& Of(platform::Engine& engine);

    // The bootstrap's.
    std::vector<GameStateID> launchStates;
    std::map<std::type_index, GameSystem*> systems;
    std::vector<IInjectable*> itemsToInject;
    FSMProcessor<GameStateID, GameState>* FSM = nullptr;
    GameState* lastState = nullptr;
    GameState* currentState = nullptr;
    Source::Scripts::PlayerData* playerData = nullptr;
    Source::Scripts::GameData* gameData = nullptr;
    Bootstrap* running = nullptr;
    platform::Event<> gamePreStartEvent;
    platform::Event<> gameStartEvent;
    platform::Event<> gameEndEvent;
    platform::Event<> saveEvent;
    platform::Event<GameStateID> stateEnterEvent;
    platform::Event<GameStateID> stateExitEvent;

    // The UI manager's.
    std::map<std::type_index, UIScreen*> uiScreensByType;
    std::vector<UIScreen*> uiScreens;

    // The interaction bus: one listener list per event type, made by its first subscription.
    std::map<Source::Scripts::Systems::Event_System::InteractionEventType,
             platform::Event<const Source::Scripts::Systems::Event_System::IEventData*>>
        busEvents;
};

}  // namespace Corvane
