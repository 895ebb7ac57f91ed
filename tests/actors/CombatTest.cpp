#include <gtest/gtest.h>

#include <cmath>

#include "ActorsFixture.h"
#include "actors/EnemyAttackSystem.h"
#include "actors/EnemyComponent.h"
#include "actors/EnemyMovementSystem.h"
#include "actors/PlayerAttackSystem.h"
#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/navigation/NavigationAgent.h"

using namespace Source::Scripts;
using Components::EnemyComponent;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
using Systems::Event_System::SpawnLootEventData;

namespace {

struct CombatTest : test::ActorsFixture {
    Systems::PlayerAttackSystem* attack = nullptr;
    std::vector<std::pair<int, int>> drops;  // (items, reward each) of every money request
    int thingsDrops = 0;

    CombatTest() {
        animation->AddTrigger("Attack0");
        animation->AddTrigger("Attack1");
        animation->AddTrigger("Attack2");
        animation->AddFloat("AttackSpeed");
        game.upgradeModifiers = {{PlayerUpgradeType::Weapon, 10.0f}, {PlayerUpgradeType::Speed, 1.5f},
                                 {PlayerUpgradeType::Health, 100.0f}};
        attack = &scene.CreateObject("Attack").AddComponent<Systems::PlayerAttackSystem>();
        Inject(*attack);
        attack->OnInit();
        attack->OnUpdate();  // with nobody in reach the countdown is already running down
        InteractionEventBus::Subscribe(InteractionEventType::SpawnLoot, [this](const auto* e) {
            const auto& d = *dynamic_cast<const SpawnLootEventData*>(e);
            EXPECT_TRUE(d.EveryWhereStatus());
            EXPECT_TRUE(d.NeedSpawnOffset());
            if (d.LootType() == LootType::Money) drops.emplace_back(d.Amount(), d.Reward());
            else ++thingsDrops;
        });
    }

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
        attack->OnUpdate();
        Frames(1);
    }
};

}  // namespace

TEST_F(CombatTest, EveryEnemyInReachIsHitInTheSameFrameEachDroppingItsShare) {
    EnemyComponent& a = Enemy("A", 0, 100, 10);
    EnemyComponent& b = Enemy("B", 0, 100, 10);
    int hitsA = 0;
    a.OnEnemyHit.Subscribe([&](platform::SceneObject&) { ++hitsA; });
    attack->StartAttack(a.Node());
    attack->StartAttack(b.Node());
    EXPECT_TRUE(a.NeedRunning()) << "a weaker enemy runs";
    Update();  // the countdown was already below zero: hit on the next frame
    EXPECT_EQ(a.Health(), 90.0f);
    EXPECT_EQ(b.Health(), 90.0f);
    EXPECT_EQ(hitsA, 1);
    EXPECT_EQ(animation->TriggerCount("Attack1"), 1);
    EXPECT_EQ(animation->TriggerCount("Attack0"), 1) << "the alternation advanced twice";
    ASSERT_EQ(drops.size(), 2u);
    for (const auto& [n, reward] : drops) EXPECT_EQ(reward, n == 1 ? 1 : 0) << "10 / 100 x 10 / n, truncated";
    EXPECT_EQ(thingsDrops, 0) << "no things before the main zone opens";

    Update();
    EXPECT_EQ(a.Health(), 90.0f) << "the next volley waits for the Speed time";
    player.zoneData.Unlock(ZoneType::MainZone);
    for (int i = 0; i < 80; ++i) Update();
    EXPECT_EQ(a.Health(), 80.0f);
    EXPECT_EQ(thingsDrops, 2);
}

TEST_F(CombatTest, AFinalHitStillPaysAndReleasesTheEnemyAtOnce) {
    EnemyComponent& e = Enemy("E", 0, 10, 50);
    attack->StartAttack(e.Node());
    Update();
    EXPECT_LE(e.Health(), 0.0f);
    EXPECT_EQ(drops.size(), 1u);
    EXPECT_TRUE(game.attackEnemies.empty()) << "released by its defeat";
    EXPECT_FALSE(e.Enabled());
}

TEST_F(CombatTest, AStrongerEnemyStandsTakesDamageShowsNoHitAndHitsBack) {
    EnemyComponent& strong = Enemy("Strong", 1, 100, 10);
    auto& agent = strong.Object().AddComponent<platform::NavigationAgent>();
    strong.Agent(&agent);
    int hits = 0;
    strong.OnEnemyHit.Subscribe([&](platform::SceneObject&) { ++hits; });
    attack->StartAttack(strong.Node());
    EXPECT_FALSE(strong.IsWalking());
    EXPECT_FALSE(agent.Enabled());
    Update();
    EXPECT_EQ(strong.Health(), 90.0f);
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(strong.AnimationController()->TriggerCount("Hit"), 0);

    auto& enemyAttack = scene.CreateObject("EnemyAttack").AddComponent<Systems::EnemyAttackSystem>();
    Inject(enemyAttack);
    character->SetHealth(100);
    enemyAttack.OnUpdate();  // countdown 0 -> below 0
    EXPECT_EQ(character->Health(), 100.0f);
    enemyAttack.OnUpdate();  // the second update lands the first hit
    EXPECT_EQ(character->Health(), 93.0f);

    attack->StopAttack(strong.Node());
    EXPECT_TRUE(agent.Enabled()) << "walks again once out of reach";
    EXPECT_TRUE(game.attackEnemies.empty());
}

TEST_F(CombatTest, FromTheThirdWeaponLevelEveryHitUsesTheThirdSwing) {
    for (int i = 0; i < 3; ++i) player.playerUpgradesData.AddLevel(PlayerUpgradeType::Weapon);
    EnemyComponent& e = Enemy("E", 0, 1000, 10);
    attack->StartAttack(e.Node());
    for (int i = 0; i < 200; ++i) Update();
    EXPECT_GE(animation->TriggerCount("Attack2"), 2);
    EXPECT_EQ(animation->TriggerCount("Attack0") + animation->TriggerCount("Attack1"), 0);
}

TEST_F(CombatTest, ThePlayersBarHidesWhenAnyEnemyLeavesReach) {
    EnemyComponent& a = Enemy("A", 0, 100, 10);
    EnemyComponent& b = Enemy("B", 0, 100, 10);
    attack->StartAttack(a.Node());
    attack->StartAttack(b.Node());
    Frames(30);
    EXPECT_NEAR(character->healthBar->Node().LocalScale().x, 1.0f, 1e-5f);
    attack->StopAttack(a.Node());
    Frames(30);
    EXPECT_NEAR(character->healthBar->Node().LocalScale().x, 0.0f, 1e-5f);
    EXPECT_EQ(game.attackEnemies.size(), 1u);
}

namespace {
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
    EXPECT_EQ(e.AnimationController()->GetFloat("Speed"), 2.0f);
    e.IsWalking(false);
    movement->OnUpdate();
    EXPECT_EQ(e.AnimationController()->GetFloat("Speed"), 0.0f);
}
