// Loot on the floor of the real level: a bill is collected when the character's touch meets
// its pick-up sphere at the sphere's full size.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "actors/PlayerComponent.h"
#include "app/AutomationProtocol.h"
#include "app/GameSession.h"
#include "e2e/HeadlessRun.h"
#include "framework/Base64.h"
#include "framework/Bootstrap.h"
#include "model/EventData.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"

namespace {

using e2e::json;
using Source::Scripts::LootType;
using Source::Scripts::Systems::Event_System::InteractionEventBus;
using Source::Scripts::Systems::Event_System::InteractionEventType;
using Source::Scripts::Systems::Event_System::SpawnLootEventData;

constexpr const char* kTutorialDone = R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})";

// A game past the tutorial, the character at its start.
struct Game {
    TempDir dir;
    std::unique_ptr<app::GameSession> session;
    std::unique_ptr<app::AutomationProtocol> protocol;

    Game() {
        const auto data = dir.path / "data";
        {
            Source::Scripts::PlayerData saved;
            saved.firstLaunch = false;
            platform::GameDatabase db(data);
            platform::PreferencesStore prefs(db);
            prefs.Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
            prefs.Set("TutorialDataController", kTutorialDone);
        }
        session = std::make_unique<app::GameSession>(app::SessionOptions{data, CELLBLOCK_ASSETS_DIR});
        protocol = std::make_unique<app::AutomationProtocol>(*session);
    }
    json Ask(const std::string& line) {
        json answer = json::parse(protocol->Handle(line));
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer;
        return answer;
    }
    json State() { return Ask(R"({"cmd":"state"})")["state"]; }
    void Tick(double seconds) { Ask(json{{"cmd", "tick"}, {"seconds", seconds}}.dump()); }
    int Dollars() { return State()["player"]["dollars"].get<int>(); }
    glm::vec3 PlayerAt() { return Corvane::Bootstrap::GameData()->playerComponent->Node().Position(); }
};

}  // namespace

// Lying still beside the character, a bill is collected when the character's touch (1 m
// across) meets its 0.35 m sphere, and only then.
TEST(PickUp, ABillBesideTheCharacterIsCollectedWhenItsFullSizeIsTouched) {
    struct Case {
        float aside;  // from the character's middle, east [Units: m]
        bool collected;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.75f, true}, Case{1.1f, false}}) {
        Game game;
        game.Tick(0.5);
        const int before = game.Dollars();
        const SpawnLootEventData drop(game.PlayerAt() + glm::vec3(c.aside, 0, 0), LootType::Money, 1, 5, true, false, nullptr);
        InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &drop);
        game.Tick(2.5);  // it grows in for 1 s, then flies for 0.6 s
        EXPECT_EQ(game.Dollars() - before, c.collected ? 5 : 0) << c.aside << " m aside";
    }
}

