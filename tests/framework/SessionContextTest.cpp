/*
 * Checks that the state behind Bootstrap, UIManager and InteractionEventBus belongs to the live
 * engine. SessionContext is a service of that engine, so a new engine starts with empty lists and
 * without the listeners of the last one. With no engine alive, the same static calls throw a
 * logic_error that names the accessor. The tests rely on engines being scoped: one left alive
 * would defeat the check that none is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Bootstrap.h"
#include "framework/SessionContext.h"
#include "framework/UIManager.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Subscription.h"

using namespace Corvane;
using Source::Scripts::Systems::Event_System::InteractionEventBus;
using Source::Scripts::Systems::Event_System::InteractionEventType;

// A game leaves behind all it can: records, states, a screen, and listeners whose subscriber
// still holds them after its engine has gone.
TEST(SessionContext, EachEngineIsANewSessionThatKeepsNothingOfTheLast) {
    Source::Scripts::PlayerData record;
    // Declared outside the block so the subscriptions outlive the first engine; their listeners
    // report a failure if the second game reaches them.
    platform::Subscriptions stillHeld;
    {
        platform::Engine first;
        UIScreen& screen = first.GetScene().CreateObject("Screen").AddComponent<UIScreen>();
        Bootstrap::PlayerData(&record);
        Bootstrap::itemsToInject().push_back(&record);
        Bootstrap::launchStates().push_back(GameStateID::Game);
        UIManager::uiScreens().push_back(&screen);
        UIManager::uiScreensByType()[typeid(UIScreen)] = &screen;
        stillHeld += Bootstrap::SaveEvent().Subscribe([] { ADD_FAILURE() << "an old game's save listener ran"; });
        stillHeld += InteractionEventBus::Subscribe(
            InteractionEventType::Loot, [](const auto*) { ADD_FAILURE() << "an old game's bus listener ran"; });
        EXPECT_EQ(&SessionContext::Current("test"), first.FindService<SessionContext>());
    }
    platform::Engine second;
    EXPECT_EQ(Bootstrap::PlayerData(), nullptr);
    EXPECT_TRUE(Bootstrap::itemsToInject().empty());
    EXPECT_TRUE(Bootstrap::launchStates().empty());
    EXPECT_TRUE(UIManager::uiScreens().empty());
    EXPECT_TRUE(UIManager::uiScreensByType().empty());
    // These two calls are the check on the listeners: had one been carried over, its ADD_FAILURE
    // would fire.
    Bootstrap::SaveGame();
    InteractionEventBus::Publish(InteractionEventType::Loot);
}

TEST(SessionContext, WithoutALiveEngineEveryAccessorRefusesNamingItself) {
    // Pairs the name expected in the message with a call. The name is that of the accessor that
    // refuses, not always of the function called: CloseAllScreens is refused by
    // UIManager::uiScreens, OpenScreen by UIManager::uiScreensByType.
    const std::vector<std::pair<std::string, std::function<void()>>> accessors = {
        {"Bootstrap::PlayerData", [] { Bootstrap::PlayerData(); }},
        {"Bootstrap::GameData", [] { Bootstrap::GameData(nullptr); }},
        {"Bootstrap::itemsToInject", [] { Bootstrap::itemsToInject(); }},
        {"Bootstrap::systems", [] { Bootstrap::systems(); }},
        {"Bootstrap::currentState", [] { Bootstrap::currentState(); }},
        {"Bootstrap::SaveGame", [] { Bootstrap::SaveGame(); }},
        {"Bootstrap::ChangeGameState", [] { Bootstrap::ChangeGameState(GameStateID::Game); }},
        {"Bootstrap::Reset", [] { Bootstrap::Reset(); }},
        {"Bootstrap::StateEnterEvent", [] { Bootstrap::StateEnterEvent().Invoke(GameStateID::Game); }},
        {"UIManager::uiScreens", [] { UIManager::CloseAllScreens(); }},
        {"UIManager::uiScreensByType", [] { UIManager::OpenScreen<UIScreen>(); }},
        {"InteractionEventBus::Publish", [] { InteractionEventBus::Publish(InteractionEventType::RankUp); }},
        {"InteractionEventBus::Subscribe",
         [] { const auto s = InteractionEventBus::Subscribe(InteractionEventType::RankUp, [](const auto*) {}); }},
    };
    ASSERT_EQ(platform::Engine::Live(), nullptr);
    for (const auto& [caller, call] : accessors) {
        try {
            call();
            ADD_FAILURE() << caller << " ran without a game";
        } catch (const std::logic_error& e) {
            // Matched as a prefix, at position 0. The type alone would prove little, since other
            // standard exceptions such as out_of_range are logic errors too.
            EXPECT_EQ(std::string(e.what()).rfind(caller + ": no game is running", 0), 0u) << e.what();
        }
    }
}
