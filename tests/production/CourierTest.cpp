/*
 * Runs couriers and their dispatcher through simulated time and checks who sets out, when, and
 * what reaches the safe. The fixture builds a floor to walk on, a safe, two couriers and the
 * dispatcher; a test then calls StartAll, puts knives on the lines and steps time with Run. A job
 * is held on both sides, in the courier's production pointer and in the line's BusyAnotherCourier
 * flag, while the courier's own busy flag lasts until it is home. Arrival at a take point is
 * reported by hand through the courier's collision listener.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ProductionFixture.h"
#include "actors/InteractiveEnemyComponent.h"
#include "economy/SafeComponent.h"
#include "platform/SceneObject.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIImage.h"
#include "production/CustomerComponent.h"
#include "production/CustomerSystem.h"

using Source::Scripts::Components::CustomerComponent;
using Source::Scripts::Components::ProductionComponent;

namespace {

constexpr int kPerKnife = 20;

struct Couriers : test::ProductionFixture {
    platform::NavigationWorld nav;
    platform::PhysicsWorld physics;
    Source::Scripts::Components::SafeComponent* safe = nullptr;
    std::vector<CustomerComponent*> couriers;
    Source::Scripts::Systems::CustomerSystem* dispatch = nullptr;

    Couriers() {
        engine.AddService(nav);
        engine.AddService(physics);
        platform::NavMeshSource floor;
        floor.floors.push_back({{5, -0.5f, 5}, {40, 1, 40}});
        EXPECT_TRUE(nav.Bake(floor));
        safe = &scene.CreateObject("Safe").AddComponent<Source::Scripts::Components::SafeComponent>();
        // The two loot types have different rates, so paying at the wrong one shows: three knives
        // must give 3 * 20 = 60, not 3 * 5 = 15.
        game.exchanges = {{Source::Scripts::LootType::Things, 5}, {Source::Scripts::LootType::Knife, kPerKnife}};
        for (int i = 0; i < 2; ++i) couriers.push_back(&MakeCourier(i));
        dispatch = &scene.CreateObject("CustomerSystem").AddComponent<Source::Scripts::Systems::CustomerSystem>();
    }

    CustomerComponent& MakeCourier(int index) {
        const std::string name = "Courier" + std::to_string(index);
        auto& o = scene.CreateObject(name);
        o.Node().Position({static_cast<float>(index) * 8.0f, 0, 0});  // beyond each other's crowd separation
        auto& enemy = o.AddComponent<Source::Scripts::Components::InteractiveEnemyComponent>();
        auto& agent = o.AddComponent<platform::NavigationAgent>(4.0f);
        agent.StoppingDistance(0.1f);
        agent.Enabled(false);
        enemy.Agent(&agent);
        auto& animator = o.AddComponent<platform::AnimationController>();
        animator.AddFloat("Speed");
        enemy.AnimationController(&animator);
        o.AddComponent<platform::CapsuleCollider>(0.45f, 1.8f, true);
        auto& c = o.AddComponent<CustomerComponent>();
        c.Agent(&agent);
        // The listener sits on a child object, and the tests call its OnTriggerEnter directly to
        // stand in for a touch.
        c.CollisionListener(&scene.CreateObject(name + ".Touch", &o).AddComponent<Corvane::CollisionListener>());
        auto& marker = scene.CreateObject(name + ".Busy", &o);
        // Marker and bar start inactive at zero scale, so a test that finds one active knows the
        // courier switched it on.
        marker.Node().LocalScale(0.0f);
        marker.SetActive(false);
        c.fx = &marker.Node();
        auto& bar = scene.CreateObject(name + ".Bar", &o);
        bar.Node().LocalScale(0.0f);
        bar.SetActive(false);
        c.progressBar = &bar.Node();
        c.fill = &scene.CreateObject(name + ".Fill", &bar).AddComponent<platform::UIImage>();
        c.particle = &scene.CreateObject(name + ".Paid", &o);
        enemy.Init(o.Node(), Source::Scripts::ZoneType::Business);  // the interactive enemies' start-up
        return c;
    }

    // The zone flag is written before any start-up code runs, and the dispatcher gets its injected
    // fields before OnInit. Pass false to start with the business still locked.
    void StartAll(bool businessJoined = true) {
        player.zoneData.GetZone(Source::Scripts::ZoneType::Business).isUnlocked = businessJoined;
        Start();
        Inject(*dispatch);
        dispatch->OnInit();
    }
    // Frames with the dispatcher's per-frame step, as the Game state runs it.
    void Run(float s) {
        // At least one step runs for any positive time, and Run(kFrame) is exactly one step. The
        // dispatcher goes first, so a job it hands out is already seen by the engine frame of the
        // same step.
        for (float t = 0; t < s; t += kFrame) {
            dispatch->OnUpdate();
            engine.Frame(kFrame);
        }
    }
    int Busy() const {
        int n = 0;
        for (const CustomerComponent* c : couriers) n += c->IsBusy() ? 1 : 0;
        return n;
    }
    // Walks until the courier stands at its line's spot, then lets it notice the take point.
    void ArriveAt(CustomerComponent& c, std::size_t line) {
        const glm::vec3 spot = lines[line]->CourierLootingTransform()->Position();
        // The walk is bounded to about 20 simulated seconds, so a courier that never gets there
        // fails the check below instead of hanging the test. That ASSERT leaves only this helper:
        // the touch is then not sent, but the calling test goes on.
        for (float t = 0; t < 20 && glm::distance(c.Node().Position(), spot) > 0.3f; t += kFrame) Run(kFrame);
        ASSERT_LT(glm::distance(c.Node().Position(), spot), 0.3f);
        c.CollisionListener()->OnTriggerEnter(takePoints[line]->Node());
    }
};

}  // namespace

TEST_F(Couriers, WithNoKnivesAnywhereNoCourierIsEverBusy) {
    StartAll();
    Run(3.0f);
    EXPECT_EQ(Busy(), 0);
    EXPECT_EQ(game.couriers.size(), 2u);
    EXPECT_FLOAT_EQ(couriers[0]->AnimationController()->GetFloat("Speed"), 0.0f);
}

TEST_F(Couriers, BeforeTheBusinessIsJoinedNoCourierSetsOutAndFromThenOnOneDoes) {
    StartAll(false);
    lines[0]->MadeKnifes(3);
    Run(1.0f);
    EXPECT_EQ(Busy(), 0) << "the entrance is shut";
    EXPECT_FALSE(lines[0]->BusyAnotherCourier());
    player.zoneData.GetZone(Source::Scripts::ZoneType::Business).isUnlocked = true;
    // One step is enough, although the zone was unlocked after OnInit, so the flag has to be read
    // while running and not just at start-up.
    Run(kFrame);
    EXPECT_EQ(Busy(), 1);
}

TEST_F(Couriers, ACourierWaitsTenSecondsWalksOverCollectsForFiveSecondsPaysTheSafeAndComesHome) {
    StartAll();
    CustomerComponent& c = *couriers[0];
    Run(0.1f);  // settled on the navigation mesh
    // Home is sampled after settling because later checks compare against it to within 0.01.
    const glm::vec3 home = c.Node().Position();
    lines[0]->MadeKnifes(1);
    Run(kFrame);
    ASSERT_TRUE(c.IsBusy()) << "at once";
    EXPECT_EQ(c.production, lines[0]);
    EXPECT_TRUE(lines[0]->BusyAnotherCourier());
    EXPECT_TRUE(c.fx->Object().ActiveSelf());
    EXPECT_FALSE(c.collider->Enabled()) << "no body while busy";

    // One step plus 9.8 s stays just under the ten-second wait; the 0.5 s after it brings the
    // total to about 10.3 s, when the courier must be moving.
    Run(9.8f);
    EXPECT_LT(glm::distance(c.Node().Position(), home), 0.01f) << "still waiting under the marker";
    Run(0.5f);
    EXPECT_GT(c.AnimationController()->GetFloat("Speed"), 0.0f) << "walking";
    // This sets the count rather than adding to it: the line goes from 1 to 3, which is why the
    // safe later receives 60 and not 80.
    lines[0]->MadeKnifes(3);  // made while it walks
    ArriveAt(c, 0);
    // Time counts from the touch sent by ArriveAt. At 4.9 s nothing is paid, and at 5.1 s
    // everything is, which pins the payment to the five-second mark.
    Run(4.9f);
    EXPECT_EQ(safe->balance, 0);
    Run(0.2f);
    EXPECT_EQ(safe->balance, 3 * kPerKnife) << "everything made until five seconds after arriving";
    EXPECT_EQ(lines[0]->MadeKnifes(), 0);
    EXPECT_TRUE(lines[0]->transferNow) << "paused while it lingers";
    EXPECT_TRUE(lines[0]->BusyAnotherCourier());
    // By 6.1 s after the touch the line is running again and free for another courier, though this
    // one still has to walk home.
    Run(1.0f);
    EXPECT_FALSE(lines[0]->transferNow);
    EXPECT_FALSE(lines[0]->BusyAnotherCourier()) << "released as it heads home";
    EXPECT_EQ(c.production, nullptr);
    EXPECT_TRUE(c.IsBusy()) << "busy until home";
    for (float t = 0; t < 20 && c.IsBusy(); t += kFrame) Run(kFrame);
    EXPECT_FALSE(c.IsBusy());
    EXPECT_TRUE(c.collider->Enabled());
    Run(0.6f);
    EXPECT_LT(glm::distance(c.Node().Position(), home), 0.01f);
}

TEST_F(Couriers, IfThePlayerTookTheKnivesFirstTheCourierPaysNothingAndLeaves) {
    StartAll();
    CustomerComponent& c = *couriers[0];
    lines[0]->MadeKnifes(2);
    Run(kFrame);
    ASSERT_TRUE(c.IsBusy());
    // The player empties the line while the courier is still in its ten-second wait. The trip is
    // not called off: the courier walks over, collects for the full time and finds nothing to
    // sell.
    Enter(*takePoints[0]);
    Exit(*takePoints[0]);
    EXPECT_EQ(player.KnifeAmount(), 2);
    Run(10.5f);
    ArriveAt(c, 0);
    Run(5.1f);
    EXPECT_EQ(safe->balance, 0);
    Run(1.0f);
    EXPECT_FALSE(lines[0]->BusyAnotherCourier());
    EXPECT_TRUE(c.isWaiting);
}

TEST_F(Couriers, PassingAnotherLinesTakePointPlaysTheBarButTakesNothing) {
    StartAll();
    CustomerComponent& c = *couriers[0];
    lines[0]->MadeKnifes(1);
    Run(kFrame);
    lines[1]->MadeKnifes(4);
    // A claimed line is passed over by the dispatcher, so its four knives do not draw a second
    // courier.
    lines[1]->BusyAnotherCourier(true);  // another courier's job
    c.CollisionListener()->OnTriggerEnter(takePoints[1]->Node());
    c.CollisionListener()->OnTriggerEnter(givePoints[1]->Node());  // not a take point: nothing
    // The two runs add up to 5.5 s, past the five-second collection but still inside the courier's
    // ten-second wait, so the bar has played out before the courier sets off for its own line.
    Run(1.5f);
    EXPECT_TRUE(c.progressBar->Object().ActiveSelf()) << "the bar shows";
    Run(4.0f);
    EXPECT_FALSE(c.progressBar->Object().ActiveSelf());
    EXPECT_EQ(safe->balance, 0);
    EXPECT_EQ(lines[1]->MadeKnifes(), 4);
    EXPECT_EQ(c.production, lines[0]) << "still on its own job";
}

TEST_F(Couriers, TheLineWithTheMostKnivesGoesFirstAndTheEarlierOneOnATie) {
    struct Case {
        std::vector<int> knives;
        std::vector<bool> taken;
        int expected;  // -1: none
    };
    // Each row gives one entry per line, and the loop below indexes it by line, so a row must not
    // be shorter than the list of lines. In {5, 3, 3} with the first line taken, the 5 is ignored
    // and the tie between the two 3s goes to index 1.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {false, false, false}, -1},
        {{2, 2, 1}, {false, false, false}, 0},
        {{1, 3, 3}, {false, false, false}, 1},
        {{5, 3, 3}, {true, false, false}, 1},
        {{5, 0, 0}, {true, false, false}, -1},
    };
    StartAll();
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            lines[i]->MadeKnifes(c.knives[i]);
            lines[i]->BusyAnotherCourier(c.taken[i]);
        }
        // Asked directly with no frames in between, so no courier can claim a line and disturb the
        // next row.
        ProductionComponent* got = dispatch->GetProduction();
        EXPECT_EQ(got, c.expected < 0 ? nullptr : lines[static_cast<std::size_t>(c.expected)])
            << c.knives[0] << "," << c.knives[1] << "," << c.knives[2];
    }
}

TEST_F(Couriers, TheEmployeeLevelLetsOneCourierMoreWorkThanItsNumber) {
    for (int level : {0, 1}) {
        Employee(level);
        StartAll();
        for (auto* l : lines) l->Object().SetActive(true);
        // Two lines with work and two couriers, so the employee level is the only limit: level 0
        // allows one busy courier and level 1 allows two.
        lines[0]->MadeKnifes(1);
        lines[1]->MadeKnifes(1);
        Run(0.5f);
        EXPECT_EQ(Busy(), level + 1) << "Employee level " << level;
        for (CustomerComponent* c : couriers) {
            // The line is released through the courier's pointer before that pointer is cleared;
            // the other way round the claim would stay and spoil the next level's count.
            if (c->production) c->production->BusyAnotherCourier(false);
            c->production = nullptr;
            c->IsBusy(false);
        }
    }
}

TEST_F(Couriers, ADefeatedCourierReleasesItsLineForAnotherButCountsAsBusyUntilRestarted) {
    StartAll();
    CustomerComponent& c = *couriers[0];
    lines[0]->MadeKnifes(1);
    Run(kFrame);
    ASSERT_TRUE(c.IsBusy());
    // Raises the defeat event by hand, in place of a fight.
    c.interactiveEnemyComponent->OnEnemyDefeat.Invoke(c.Object());
    EXPECT_FALSE(lines[0]->BusyAnotherCourier());
    EXPECT_FALSE(c.fx->Object().ActiveSelf());
    EXPECT_TRUE(c.IsBusy());
    // The defeated courier still counts as busy and so fills the single place of level 0. Level 1
    // makes room for the second courier to take the released line.
    Employee(1);
    Run(kFrame);
    EXPECT_TRUE(couriers[1]->IsBusy()) << "the other courier takes the job";
    EXPECT_EQ(couriers[1]->production, lines[0]);
}
