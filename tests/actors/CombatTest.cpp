/*
 * Checks the fight between the player and enemies, and how enemies roam between waypoints.
 * CombatTest mostly puts enemies in reach by calling StartAttack, then Update runs the attack
 * system and one physics frame; hits come back as health, animation triggers and loot events
 * collected by the fixture. One test goes through real trigger colliders instead, to check how the
 * reach list follows objects that are switched off. RoamingTest and WaypointTest drive the
 * movement system by hand, the latter over a baked navigation floor at several frame rates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ActorsFixture.h"
#include "actors/EnemyAttackSystem.h"
#include "actors/EnemyComponent.h"
#include "actors/EnemyMovementSystem.h"
#include "actors/PlayerAttackSystem.h"
#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/SphereCollider.h"

using namespace Source::Scripts;
using Components::EnemyComponent;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
using Systems::Event_System::SpawnLootEventData;

namespace {

// Sets up the attack system with its triggers and modifiers in place before OnInit, and listens
// for loot for as long as the fixture lives. Money requests are kept one by one in drops, while
// other loot is just counted.
struct CombatTest : test::ActorsFixture {
    Systems::PlayerAttackSystem* attack = nullptr;
    std::vector<std::pair<int, int>> drops;  // (items, reward each) of every money request
    int thingsDrops = 0;

    CombatTest() {
        animation->AddTrigger("Attack0");
        animation->AddTrigger("Attack1");
        animation->AddTrigger("Attack2");
        animation->AddFloat("AttackSpeed");
        // With these numbers a hit takes 10 health, the Weapon value, and volleys are 1.5 s apart,
        // the Speed value. The expected health and frame counts in the tests below depend on both.
        game.upgradeModifiers = {{PlayerUpgradeType::Weapon, 10.0f}, {PlayerUpgradeType::Speed, 1.5f},
                                 {PlayerUpgradeType::Health, 100.0f}};
        attack = &scene.CreateObject("Attack").AddComponent<Systems::PlayerAttackSystem>();
        Inject(*attack);
        attack->OnInit();
        attack->OnUpdate();  // with nobody in reach the countdown is already running down
        listening += InteractionEventBus::Subscribe(InteractionEventType::SpawnLoot, [this](const auto* e) {
            const auto& d = *dynamic_cast<const SpawnLootEventData*>(e);
            EXPECT_TRUE(d.EveryWhereStatus());
            EXPECT_TRUE(d.NeedSpawnOffset());
            if (d.LootType() == LootType::Money) drops.emplace_back(d.Amount(), d.Reward());
            else ++thingsDrops;
        });
    }

    // Builds an enemy without a collider or a call to Init, so it gets in reach when a test calls
    // StartAttack or adds the collider itself. The 7 is the damage it deals to the player. Both
    // triggers must exist because the tests count them.
    EnemyComponent& Enemy(const std::string& name, int level, int health, int dollars) {
        auto& o = scene.CreateObject(name);
        auto& e = o.AddComponent<EnemyComponent>();
        e.AnimationController(&o.AddComponent<platform::AnimationController>());
        e.AnimationController()->AddTrigger("Hit");
        e.AnimationController()->AddTrigger("Attack");
        e.SetEnemySettings(level, health, 7, 1.0f, dollars, false);
        return e;
    }
    // One frame of the Game state's updates.
    void Update() {
        // The attack runs before the frame, so a hit is already applied when the frame advances
        // time for the next countdown.
        attack->OnUpdate();
        Frames(1);
    }
};

}  // namespace

TEST_F(CombatTest, EveryEnemyInReachIsHitInTheSameFrameEachDroppingItsShare) {
    platform::Subscriptions held;
    EnemyComponent& a = Enemy("A", 0, 100, 10);
    EnemyComponent& b = Enemy("B", 0, 100, 10);
    int hitsA = 0;
    held += a.OnEnemyHit.Subscribe([&](platform::SceneObject&) { ++hitsA; });
    attack->StartAttack(a.Node());
    // Both enemies are registered before the first Update, so a single volley has to serve the two
    // of them.
    attack->StartAttack(b.Node());
    EXPECT_TRUE(a.NeedRunning()) << "a weaker enemy runs";
    Update();  // the countdown was already below zero: hit on the next frame
    EXPECT_EQ(a.Health(), 90.0f);
    EXPECT_EQ(b.Health(), 90.0f);
    EXPECT_EQ(hitsA, 1);
    // Two enemies hit in one volley use one swing each, so the two swings of the alternation are
    // each triggered once.
    EXPECT_EQ(animation->TriggerCount("Attack1"), 1);
    EXPECT_EQ(animation->TriggerCount("Attack0"), 1) << "the alternation advanced twice";
    ASSERT_EQ(drops.size(), 2u);
    for (const auto& [n, reward] : drops) EXPECT_EQ(reward, n == 1 ? 1 : 0) << "10 / 100 x 10 / n, truncated";
    EXPECT_EQ(thingsDrops, 0) << "no things before the main zone opens";

    Update();
    EXPECT_EQ(a.Health(), 90.0f) << "the next volley waits for the Speed time";
    // Opening the main zone is what allows drops other than money; the first volley above gave
    // none.
    player.zoneData.Unlock(ZoneType::MainZone);
    // 80 updates are 1.6 s, which passes the 1.5 s wait once. That makes exactly one more volley:
    // health goes from 90 to 80 and each of the two enemies drops one thing.
    for (int i = 0; i < 80; ++i) Update();
    EXPECT_EQ(a.Health(), 80.0f);
    EXPECT_EQ(thingsDrops, 2);
}

TEST_F(CombatTest, AFinalHitStillPaysAndReleasesTheEnemyAtOnce) {
    // Health equals the damage of one hit, so the first hit is also the last.
    EnemyComponent& e = Enemy("E", 0, 10, 50);
    attack->StartAttack(e.Node());
    Update();
    EXPECT_LE(e.Health(), 0.0f);
    EXPECT_EQ(drops.size(), 1u);
    // The defeat itself must take the enemy off the list, since the test never calls StopAttack.
    EXPECT_TRUE(game.attackEnemies.empty()) << "released by its defeat";
    EXPECT_FALSE(e.Enabled());
}

TEST_F(CombatTest, AStrongerEnemyStandsTakesDamageShowsNoHitAndHitsBack) {
    platform::Subscriptions held;
    // Level 1, where the enemies that run or show a hit in the other tests have level 0.
    EnemyComponent& strong = Enemy("Strong", 1, 100, 10);
    auto& agent = strong.Object().AddComponent<platform::NavigationAgent>();
    strong.Agent(&agent);
    int hits = 0;
    held += strong.OnEnemyHit.Subscribe([&](platform::SceneObject&) { ++hits; });
    attack->StartAttack(strong.Node());
    EXPECT_FALSE(strong.IsWalking());
    // The agent is switched off for the fight so that the enemy stays where it is; StopAttack must
    // switch it back on, as checked at the end.
    EXPECT_FALSE(agent.Enabled());
    Update();
    EXPECT_EQ(strong.Health(), 90.0f);
    // Damage is dealt without the hit event or the Hit trigger, so health is the sole sign of it
    // here.
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(strong.AnimationController()->TriggerCount("Hit"), 0);

    // The enemy's attack system is created after StartAttack, so it has to find the enemy through
    // the shared list rather than through an event.
    auto& enemyAttack = scene.CreateObject("EnemyAttack").AddComponent<Systems::EnemyAttackSystem>();
    Inject(enemyAttack);
    character->SetHealth(100);
    enemyAttack.OnUpdate();  // countdown 0 -> below 0
    EXPECT_EQ(character->Health(), 100.0f);
    enemyAttack.OnUpdate();  // the second update lands the first hit
    // One hit of 7, the damage given in Enemy: 100 - 7 = 93.
    EXPECT_EQ(character->Health(), 93.0f);

    attack->StopAttack(strong.Node());
    EXPECT_TRUE(agent.Enabled()) << "walks again once out of reach";
    EXPECT_TRUE(game.attackEnemies.empty());
}

TEST_F(CombatTest, FromTheThirdWeaponLevelEveryHitUsesTheThirdSwing) {
    // Three levels are added to a fresh record, which brings the weapon to the level where the
    // swings stop alternating.
    for (int i = 0; i < 3; ++i) player.playerUpgradesData.AddLevel(PlayerUpgradeType::Weapon);
    // 1000 health at 10 a hit leaves the enemy standing through all the volleys, so the swings can
    // be counted.
    EnemyComponent& e = Enemy("E", 0, 1000, 10);
    attack->StartAttack(e.Node());
    // 4 s of updates, long enough for the first volley and at least one more after the 1.5 s wait.
    for (int i = 0; i < 200; ++i) Update();
    EXPECT_GE(animation->TriggerCount("Attack2"), 2);
    EXPECT_EQ(animation->TriggerCount("Attack0") + animation->TriggerCount("Attack1"), 0);
}

TEST_F(CombatTest, ThePlayersBarHidesWhenAnyEnemyLeavesReach) {
    EnemyComponent& a = Enemy("A", 0, 100, 10);
    EnemyComponent& b = Enemy("B", 0, 100, 10);
    attack->StartAttack(a.Node());
    attack->StartAttack(b.Node());
    // 0.6 s, to let the bar finish growing before its scale is read.
    Frames(30);
    EXPECT_NEAR(character->healthBar->Node().LocalScale().x, 1.0f, 1e-5f);
    attack->StopAttack(a.Node());
    Frames(30);
    EXPECT_NEAR(character->healthBar->Node().LocalScale().x, 0.0f, 1e-5f);
    // B is still being fought although the bar is gone: hiding follows the departure of one enemy,
    // not an empty list.
    EXPECT_EQ(game.attackEnemies.size(), 1u);
}

TEST_F(CombatTest, AnEnemyWhoseColliderGoesOffOrWhoseObjectGoesInactiveLeavesReachAtOnce) {
    // A trigger sphere of radius 2 around the player, so that enemies enter and leave reach
    // through physics. An enemy at 1 m is inside it and one at 20 m is far outside.
    character->AttackListener()->Object().AddComponent<platform::SphereCollider>(2.0f, true).Center({0, 1, 0});
    struct Case {
        const char* what;
        std::function<void(EnemyComponent&)> switchOff, switchOn;
    };
    const std::vector<Case> cases = {
        {"collider off", [](EnemyComponent& e) { e.Object().GetComponent<platform::Collider>()->Enabled(false); },
         [](EnemyComponent& e) { e.Object().GetComponent<platform::Collider>()->Enabled(true); }},
        {"object inactive", [](EnemyComponent& e) { e.Object().SetActive(false); },
         [](EnemyComponent& e) { e.Object().SetActive(true); }},
    };
    for (const Case& c : cases) {
        // Each case makes its own enemy. The one from the case before stays at 20 m, so the exact
        // list comparisons still hold.
        EnemyComponent& e = Enemy(c.what, 0, 1000, 10);
        e.Object().AddComponent<platform::PhysicsBody>(true);
        e.Object().AddComponent<platform::CapsuleCollider>(0.45f, 1.8f, true).Center({0, 0.9f, 0});
        e.Init(e.Node(), ZoneType::Business);
        e.Node().Position({0, 0, 1});
        // Gives physics a few frames to notice the overlap and report it to the listener.
        for (int i = 0; i < 3; ++i) Update();
        // Comparing the whole list also catches an enemy that was entered twice.
        ASSERT_EQ(game.attackEnemies, std::vector<EnemyComponent*>{&e}) << c.what;

        c.switchOff(e);
        Update();
        EXPECT_TRUE(game.attackEnemies.empty()) << c.what << ": no exit is raised, yet it is out of reach";
        c.switchOn(e);
        e.Node().Position({0, 0, 20});  // the courier walks off
        // Health is stored before a 4 s wait, longer than the 1.5 s between volleys, so an entry
        // left behind in the list would show up as lost health.
        const float health = e.Health();
        for (int i = 0; i < 200; ++i) Update();
        EXPECT_EQ(e.Health(), health) << c.what << ": never hit from 20 m";
        EXPECT_TRUE(game.attackEnemies.empty());

        // Here the enemy is switched off outside the range and moved in while off, so its entry
        // has to come from being switched on rather than from crossing the edge.
        c.switchOff(e);
        e.Node().Position({0, 0, 1});
        Update();
        c.switchOn(e);  // back on inside the range: one entry again
        for (int i = 0; i < 3; ++i) Update();
        EXPECT_EQ(game.attackEnemies, std::vector<EnemyComponent*>{&e}) << c.what;
        e.Node().Position({0, 0, 20});
        for (int i = 0; i < 3; ++i) Update();
        EXPECT_TRUE(game.attackEnemies.empty()) << c.what;
    }
}

namespace {
// Adds the enemy movement system to the scene. Its OnUpdate is called by the tests, so they decide
// when it runs relative to the engine frame.
struct RoamingTest : test::ActorsFixture {
    Systems::EnemyMovementSystem* movement = nullptr;
    RoamingTest() {
        movement = &scene.CreateObject("Movement").AddComponent<Systems::EnemyMovementSystem>();
        Inject(*movement);
    }
};
}  // namespace

TEST_F(RoamingTest, EnemiesWaitForAFreePointAndTheirBlendFollowsWalkingRunningOrStopped) {
    auto& pointObject = scene.CreateObject("Point");
    auto& point = pointObject.AddComponent<Components::NPCPointComponent>();
    // The one point on the map is taken, so the enemy has nowhere to go.
    point.SetOccupied(true);
    auto& o = scene.CreateObject("E");
    auto& e = o.AddComponent<EnemyComponent>();
    auto& agent = o.AddComponent<platform::NavigationAgent>();
    e.Agent(&agent);
    e.AnimationController(&o.AddComponent<platform::AnimationController>());
    e.AnimationController()->AddFloat("Speed");
    e.pointsOnMap = {&point};
    game.movableEnemies = {&e};

    movement->OnUpdate();
    EXPECT_EQ(e.CurrentPoint(), nullptr) << "every point taken: it stands";
    e.NeedRunning(true);
    movement->OnUpdate();
    // The blend is 2 for running. Below, it drops to 0 once IsWalking is false although
    // NeedRunning is still set, so stopping wins over running.
    EXPECT_EQ(e.AnimationController()->GetFloat("Speed"), 2.0f);
    e.IsWalking(false);
    movement->OnUpdate();
    EXPECT_EQ(e.AnimationController()->GetFloat("Speed"), 0.0f);
}

namespace {
// Three waypoints 4 m apart on a baked floor, a prisoner standing 3 to 4 m from them, and one
// enemy walking them.
struct WaypointTest : RoamingTest {
    platform::NavigationWorld nav;
    std::vector<Components::NPCPointComponent*> points;
    WaypointTest() {
        engine.AddService(nav);
        platform::NavMeshSource floor;
        floor.floors.push_back({{0, -0.5f, 0}, {30, 1, 30}});
        EXPECT_TRUE(nav.Bake(floor));
        // Placed at the origin, on the straight line between the points at x = -4 and x = 4, so a
        // walk between those two has to get round it.
        scene.CreateObject("Standing").AddComponent<platform::NavigationAgent>(1.2f);
        for (const glm::vec3 at : {glm::vec3(-4, 0, 0), glm::vec3(0, 0, 3), glm::vec3(4, 0, 0)}) {
            auto& o = scene.CreateObject("Point");
            o.Node().Position(at);
            auto& face = scene.CreateObject("Face", &o);
            face.Node().Position(at + glm::vec3(0, 0, -1));
            points.push_back(&o.AddComponent<Components::NPCPointComponent>());
            // The face object lies 1 m towards -Z from its point and gives the point the direction
            // to look in.
            points.back()->direction = &face.Node();
        }
    }
    // Puts a new enemy on the waypoints and makes it the sole entry of the movable list, replacing
    // what was there.
    EnemyComponent& Walker() {
        auto& o = scene.CreateObject("Walker");
        auto& e = o.AddComponent<EnemyComponent>();
        e.Agent(&o.AddComponent<platform::NavigationAgent>(1.2f));  // no stopping distance, as in the level
        e.pointsOnMap = points;
        game.movableEnemies = {&e};
        return e;
    }
};
}  // namespace

TEST_F(WaypointTest, AnEnemyArrivesStandsOneToThreeSecondsAndWalksOnAtEveryFrameRate) {
    // The same 40 s are played at four step sizes, because arriving and standing must not depend
    // on how far the agent moves in a frame.
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 64.0f, 1.0f / 144.0f}) {
        EnemyComponent& e = Walker();
        int arrivals = 0;
        float arrivedAt = -1.0f;
        glm::vec3 standing{0.0f};
        const Components::NPCPointComponent* heading = nullptr;
        for (float t = 0.0f; t < 40.0f; t += dt) {
            movement->OnUpdate();
            engine.Frame(dt);
            // heading still holds the point of the previous frame, so a point that has just become
            // null means it was reached, and heading tells which one it was.
            if (heading && !e.CurrentPoint()) {  // arrived this frame
                ++arrivals;
                arrivedAt = t;
                standing = e.Node().Position();
                const glm::vec3 point = heading->Node().Position();
                // Measured on the floor plane, so a difference in height between agent and point
                // doesn't matter.
                EXPECT_LT(glm::distance(glm::vec2(standing.x, standing.z), glm::vec2(point.x, point.z)), 0.06f)
                    << "dt " << dt;
                EXPECT_GE(e.StandingTime(), 1.0f);
                EXPECT_LE(e.StandingTime(), 3.0f);
                EXPECT_FALSE(heading->IsOccupied()) << "its point is free again";
            } else if (!heading && e.CurrentPoint() && arrivedAt >= 0.0f) {  // walks on
                // Arrival and departure are each seen at whole frames, hence two frames of slack:
                // at 30 frames a second a stand may measure from 0.93 to 3.07 s.
                EXPECT_GE(t - arrivedAt, 1.0f - 2.0f * dt) << "dt " << dt;
                EXPECT_LE(t - arrivedAt, 3.0f + 2.0f * dt) << "dt " << dt;
                EXPECT_LT(glm::distance(e.Node().Position(), standing), 0.01f) << "stood still meanwhile";
            }
            heading = e.CurrentPoint();
        }
        EXPECT_GE(arrivals, 5) << "dt " << dt << ": 40 s of 4 m walks and stands of 1 to 3 s";
        // The point and the list entry go before the object is destroyed, because the list holds
        // plain pointers. The next frame rate then starts with a fresh enemy.
        e.CurrentPoint(nullptr);
        game.movableEnemies.clear();
        scene.Destroy(e.Object());
        engine.Frame(dt);
    }
}
