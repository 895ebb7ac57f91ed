/*
 * Exercises two actor flows on a scene built by a shared fixture: the player's defeat and respawn,
 * and an interactive enemy that starts to roam at its first hit. Each derived fixture places and
 * links its components, runs one frame and then calls OnInit on the system under test. The tests
 * then change health, strike the enemy or block the character, let time pass with Frames, and read
 * the outcome from the shared game, player and character objects. Frame counts matter, since many
 * checks look at a moment in the middle of a fade or before a restart.
 */
#include <gtest/gtest.h>

#include "ActorsFixture.h"
#include "actors/InteractiveEnemyComponent.h"
#include "actors/InteractiveEnemySystem.h"
#include "actors/PlayerAttackSystem.h"
#include "actors/RespawnPlayerSystem.h"
#include "actors/RespawnUIScreen.h"
#include "platform/ui/UIText.h"
#include "model/InteractionEventBus.h"
#include "platform/navigation/NavigationAgent.h"
#include "tutorial/StepSupport.h"

using namespace Source::Scripts;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
using Systems::Event_System::PopUpEventData;

namespace {

struct RespawnTest : test::ActorsFixture {
    Systems::RespawnPlayerSystem* respawn = nullptr;
    UI::RespawnUIScreen* screen = nullptr;
    std::vector<std::string> popUps;

    RespawnTest() {
        auto& root = scene.CreateObject("Respawn");
        auto& content = scene.CreateObject("Content", &root);
        auto& sheet = content.AddComponent<platform::UIImage>();
        screen = &root.AddComponent<UI::RespawnUIScreen>();
        screen->background = &sheet;
        screen->fineText = &scene.CreateObject("Fine", &content).AddComponent<platform::UIText>();
        screen->animDuration = 0.5f;
        respawn = &scene.CreateObject("System").AddComponent<Systems::RespawnPlayerSystem>();
        respawn->respawnPos = {1, 0, -18};
        Inject(*respawn, {screen});
        // The fraction matters: the respawn is expected to give a full health of 150, so 150.7 is
        // cut down and not rounded to 151.
        game.upgradeModifiers[PlayerUpgradeType::Health] = 150.7f;
        Frames(1);
        respawn->OnInit();
        screen->Subscribe();
        listening += InteractionEventBus::Subscribe(InteractionEventType::PopUp, [this](const auto* e) {
            const auto& p = *dynamic_cast<const PopUpEventData*>(e);
            // The sign comes from Negative() and the digits from Amount(), so a fine of zero is
            // recorded as "-0" and can be told apart from no pop-up at all.
            popUps.push_back((p.Negative() ? "-" : "+") + std::to_string(p.Amount()));
        });
    }
};

}  // namespace

TEST_F(RespawnTest, ADefeatFadesOutMovesTheCharacterHomeWithFullHealthAndTakesATenth) {
    struct Case {
        int balance;
        int after;
        std::vector<std::string> popUps;
        std::string message;  // what the dark screen says
    };
    // The fine is a tenth in whole dollars. From 95 it takes 9 and leaves 86. From 5 the tenth is
    // 0, so the balance stays and the message has no fine line, yet a "-0" pop-up is still raised.
    // An empty balance raises none.
    for (const Case& c : {Case{95, 86, {"-9"}, "Knocked out!\nFine: -9$"}, Case{5, 5, {"-0"}, "Knocked out!"},
                          Case{0, 0, {}, "Knocked out!"}}) {
        // All rounds share one fixture, so the balance is set anew and the pop-ups of the round
        // before are dropped.
        player.DollarsAmount(c.balance);
        popUps.clear();
        // Starts away from the respawn point and turned by 90 degrees. Without this the second
        // round would begin where the first one ended, and the position and facing checks could
        // pass with no move made.
        character->Node().Position({20, 0, 20});
        character->Node().EulerAngles({0, 90, 0});
        character->Health(-5.0f);
        character->Health(-9.0f);  // a hit during the fade: still one respawn, one fine
        Frames(2);
        EXPECT_FALSE(game.CanMove());
        EXPECT_TRUE(screen->IsOpen());
        // With the 2 frames above, 32 have run since the defeat, which puts the check in the dark
        // part of the 0.5 second fade. The next 30 complete it.
        Frames(30);  // dark
        EXPECT_EQ(screen->fineText->Text(), c.message);
        EXPECT_GT(screen->fineText->Opacity(), 0.4f) << "shown with the dark, fading back with it";
        EXPECT_NEAR(glm::distance(character->Node().Position(), glm::vec3(1, 0, -18)), 0.0f, 0.05f);
        // Facing +Z is the unrotated direction, so the respawn has undone the 90 degree turn as
        // well as the move.
        EXPECT_NEAR(glm::distance(character->Node().Forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
        EXPECT_EQ(character->fullHealth, 150);
        EXPECT_FALSE(game.CanMove()) << "blocked for the whole fade";
        Frames(30);
        EXPECT_TRUE(game.CanMove());
        EXPECT_FALSE(screen->IsOpen());
        EXPECT_EQ(player.DollarsAmount(), c.after);
        EXPECT_EQ(popUps, c.popUps);
    }
}

// A tutorial message and a respawn's fade each hold the character on their own: the fade's end
// never frees a character whose message still waits for its OK, nor the OK one still fading.
TEST_F(RespawnTest, ARespawnDuringATutorialMessageLeavesTheCharacterHeldUntilBothLetGo) {
    // The three moments at which a case may act: ahead of the defeat, in the dark, and once the
    // screen has closed.
    enum class When { BeforeTheDefeat, DuringTheFade, AfterTheFade };
    struct Case {
        const char* what;
        When shown;  // when the message holds
        When ok;     // when its OK is pressed
    };
    const Case cases[] = {
        {"shown before, read after the fade", When::BeforeTheDefeat, When::AfterTheFade},
        {"shown before, read during the fade", When::BeforeTheDefeat, When::DuringTheFade},
        {"shown during the fade, read after it", When::DuringTheFade, When::AfterTheFade},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called once at each moment and acts only when the case names that moment. Block is
        // tested ahead of Release, so a case naming one moment for both would hold and then let
        // go.
        const auto message = [&](When now) {
            if (c.shown == now) Tutorial::steps::Block();
            if (c.ok == now) Tutorial::steps::Release();
        };
        message(When::BeforeTheDefeat);
        character->Health(-5.0f);
        Frames(30);  // dark
        message(When::DuringTheFade);
        EXPECT_FALSE(game.CanMove()) << "the fade holds";
        // Brings the total to 62 frames from the defeat, the same span after which the test above
        // finds the screen closed.
        Frames(32);
        EXPECT_FALSE(screen->IsOpen()) << "the fade is over";
        // Only the second case has had its OK by now, so it alone is free here. The other two stay
        // held by the message although the fade has let go.
        EXPECT_EQ(game.CanMove(), c.ok != When::AfterTheFade) << "free only once the message is read";
        message(When::AfterTheFade);
        // Each case must end with the character free, because the next one starts from this state
        // in the same fixture.
        EXPECT_TRUE(game.CanMove());
    }
}

namespace {
// One enemy at (4, 0, 4) with a bubble as its child. It is listed in the game and the settings
// table is injected before OnInit runs, so the system starts with both in place.
struct InteractiveTest : test::ActorsFixture {
    Configs::EnemySettingsConfig table;
    Systems::InteractiveEnemySystem* system = nullptr;
    Components::InteractiveEnemyComponent* enemy = nullptr;
    platform::SceneObject* bubble = nullptr;

    InteractiveTest() {
        table.settings = {{0, 50, 2.0f, 5, 10}, {1, 100, 1.5f, 10, 25}, {2, 200, 1.2f, 20, 60}};
        auto& o = scene.CreateObject("Prisoner");
        o.Node().Position({4, 0, 4});
        enemy = &o.AddComponent<Components::InteractiveEnemyComponent>();
        auto& agent = o.AddComponent<platform::NavigationAgent>();
        // The agent starts switched off, so finding it enabled later shows that a hit turned it
        // on.
        agent.Enabled(false);
        enemy->Agent(&agent);
        bubble = &scene.CreateObject("Bubble", &o);
        enemy->objectsToHide = {bubble};
        game.interactiveEnemies = {enemy};
        system = &scene.CreateObject("System").AddComponent<Systems::InteractiveEnemySystem>();
        Inject(*system, {&table});
        Frames(1);
        system->OnInit();
    }
};
}  // namespace

TEST_F(InteractiveTest, TheFirstHitSetsItRunningOnceAndARestartStandsItAgainAtItsPlace) {
    EXPECT_LE(enemy->Level(), 0) << "never stronger than the player";
    enemy->EnemyHit();
    enemy->EnemyHit();
    EXPECT_EQ(game.movableEnemies.size(), 1u) << "a second hit adds nothing";
    EXPECT_TRUE(enemy->IsHit());
    EXPECT_FALSE(bubble->ActiveSelf());
    EXPECT_TRUE(enemy->Agent()->Enabled());

    character->Node().Position({50, 0, 50});
    // Zero health takes the enemy off the movable list at once, with no frame in between.
    enemy->Health(0.0f);
    EXPECT_TRUE(game.movableEnemies.empty());
    // Long enough for the defeated enemy to come back. The checks below show that the restart
    // clears the hit flag, shows the bubble again and leaves the agent off, so the next hit counts
    // as a first one.
    Frames(160);
    EXPECT_TRUE(enemy->Object().ActiveSelf());
    EXPECT_FALSE(enemy->IsHit());
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_FALSE(enemy->Agent()->Enabled()) << "a movable one stands after its restart";
    EXPECT_TRUE(game.movableEnemies.empty());
    enemy->EnemyHit();
    EXPECT_EQ(game.movableEnemies.size(), 1u) << "and starts again at its next first hit";
}

TEST_F(InteractiveTest, ANonMovableOneKeepsItsObjectsAndItsPlaceWhenHit) {
    enemy->isMovable = false;
    enemy->EnemyHit();
    EXPECT_TRUE(game.movableEnemies.empty());
    EXPECT_TRUE(bubble->ActiveSelf());
    // IsHit stays false although EnemyHit was called, so for an enemy that cannot move the flag
    // does not tell whether it was struck.
    EXPECT_FALSE(enemy->IsHit());
}

TEST_F(InteractiveTest, AOneHitDefeatNeverSetsTheBodyRoamingAndItIsListedOnceAfterItsRestart) {
    for (const char* swing : {"Attack0", "Attack1", "Attack2"}) animation->AddTrigger(swing);
    animation->AddFloat("AttackSpeed");
    // A weapon value of 1000 makes the first hit and the defeat fall into one AttackEnemy call.
    // The hit alone would list the enemy and start its agent, so neither effect may be left once
    // the call returns.
    game.upgradeModifiers = {{PlayerUpgradeType::Weapon, 1000.0f}, {PlayerUpgradeType::Speed, 1.5f}};
    auto& attack = scene.CreateObject("Attack").AddComponent<Systems::PlayerAttackSystem>();
    Inject(attack);
    character->Node().Position({50, 0, 50});

    attack.AttackEnemy(*enemy);
    EXPECT_LE(enemy->Health(), 0.0f);
    EXPECT_TRUE(game.movableEnemies.empty()) << "a defeated body does not roam";
    EXPECT_FALSE(enemy->Agent()->Enabled());
    Frames(160);
    ASSERT_TRUE(enemy->Object().ActiveSelf()) << "restarted";
    EXPECT_TRUE(game.movableEnemies.empty());

    // A weak weapon lets the enemy survive this time, so the hit sets it roaming.
    game.upgradeModifiers[PlayerUpgradeType::Weapon] = 1.0f;
    attack.AttackEnemy(*enemy);
    // Comparing the whole list catches a second entry for the same enemy as well as a missing one.
    EXPECT_EQ(game.movableEnemies, std::vector<Components::EnemyComponent*>{enemy}) << "listed once";
}
