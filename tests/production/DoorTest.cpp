/*
 * Checks how a door opens, shuts and locks by building one in a small scene, then reading its
 * state between simulated frames. Tests either call the door's own methods with a visitor's node
 * or move the player into the doorway trigger and let the physics step make the call. Swings and
 * scale pops are tweens, so a test has to run frames before it can see a final angle or scale,
 * while flags such as the lock change at the call. The last test stands apart, with its own
 * engine, and checks that animation states start clips.
 */
#include <gtest/gtest.h>

#include "actors/ActorsFixture.h"
#include "actors/EnemyComponent.h"
#include "economy/DoorComponent.h"
#include "framework/CollisionListener.h"
#include "platform/TweenManager.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/ui/UIText.h"
#include "production/DoorControlSystem.h"
#include "production/PickUpBasketball.h"
#include "production/ThrowBasketball.h"

using namespace Source::Scripts;
using Components::DoorComponent;

namespace {

// A door at the origin with its leaf, solid volume, doorway trigger, two guards and a timer,
// wired by the door system; the player of the actors' scene stands 5 m south of it.
struct DoorTest : test::ActorsFixture {
    DoorComponent* door = nullptr;
    platform::SceneObject* visitor = nullptr;  // an enemy

    DoorTest() {
        auto& root = scene.CreateObject("Door");
        door = &root.AddComponent<DoorComponent>();
        auto& leaf = scene.CreateObject("Leaf", &root);
        // The leaf rests with a roll of 180 degrees, so a swing has to change the yaw and keep
        // this roll. LeafAt expects the same 180 in each angle it compares.
        leaf.Node().LocalEulerAngles({0, 0, 180});
        door->door = &leaf.Node();
        auto& solid = scene.CreateObject("Solid", &root);
        door->doorColl = &solid.AddComponent<platform::BoxCollider>(glm::vec3(1.6f, 2.2f, 0.2f));
        // Starts switched off, so a lock that makes the door solid shows up as a change.
        door->doorColl->Enabled(false);
        auto& doorway = scene.CreateObject("Doorway", &root);
        doorway.Node().LocalPosition({0, 1, 0});
        doorway.AddComponent<platform::BoxCollider>(glm::vec3(1.6f, 2, 2.4f), true);
        door->trigger = &doorway.AddComponent<Corvane::CollisionListener>();
        for (const char* name : {"Police1", "Police2"}) door->polices.push_back(&scene.CreateObject(name, &root));
        door->timer = &scene.CreateObject("Timer", &root);
        door->timerText = &door->timer->AddComponent<platform::UIText>();
        auto& system = scene.CreateObject("DoorControlSystem").AddComponent<Systems::DoorControlSystem>();
        Inject(system);
        system.OnInit();
        // The doorway box is 2.4 deep and centred on the door, reaching from z -1.2 to 1.2, so at
        // z -5 the player starts well outside it.
        character->Node().Position({0, 0, -5});
        visitor = &scene.CreateObject("Enemy");
        visitor->AddComponent<Components::EnemyComponent>();
        // Runs one frame after the system has started, so each test begins from the settled start
        // state.
        Frames(1);
    }

    // Compares rotations by the absolute dot product, because a quaternion and its negative are
    // the same rotation. The limit 0.9999 lets the leaf be about 1.6 degrees off, which absorbs
    // rounding but not a swing still under way.
    bool LeafAt(float angle) const {
        const glm::quat want = platform::QuatFromEuler({0, angle, 180});
        return std::abs(glm::dot(door->door->LocalRotation(), want)) > 0.9999f;
    }
    bool Swinging() { return engine.Tweens().IsTweening(door->door); }
    // Reads the last guard only, as a sample for both.
    float GuardScale() const { return door->polices.back()->Node().LocalScale().x; }
    // A frame is 0.02 s. Adding a half rounds to the nearest frame, because 0.3 / 0.02 may come
    // out just under 15 and the cast alone would then drop a frame.
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
};

}  // namespace

TEST_F(DoorTest, TheLeafSwingsAwayFromTheVisitorByZAndSomeoneLevelWithTheDoorCountsAsInFront) {
    EXPECT_EQ(GuardScale(), 0.0f) << "the door system hides the guards and the timer at start";
    EXPECT_EQ(door->timer->Node().LocalScale().x, 0.0f);
    // Each pair is the visitor's z and the yaw expected of the open leaf. z 0 shares its result
    // with z 1, which pins down the boundary case.
    for (const auto& [z, angle] : std::vector<std::pair<float, float>>{{-1.0f, -90}, {1.0f, 90}, {0.0f, 90}}) {
        visitor->Node().Position({0.3f, 0, z});
        door->OpenAnim(visitor->Node());
        EXPECT_TRUE(door->open) << "open from the start of the swing";
        // Looks 10 frames into the swing and again after 25, so the duration must lie between 0.2
        // s and 0.5 s.
        Seconds(0.2f);
        EXPECT_FALSE(LeafAt(angle)) << "a swing takes its duration";
        Seconds(0.3f);
        EXPECT_TRUE(LeafAt(angle)) << "z " << z;
        // Shutting the leaf again makes the next pair start from yaw 0 with the open flag down.
        // Otherwise its OpenAnim would be ignored.
        door->CloseAnim(visitor->Node());
        Seconds(0.5f);
        EXPECT_TRUE(LeafAt(0)) << "z " << z;
        EXPECT_FALSE(door->open);
    }
}

TEST_F(DoorTest, ThePlayerWalkingThroughOpensAndShutsItAndOthersOrASecondVisitorDoNotSwingIt) {
    auto& crate = scene.CreateObject("Crate");
    // The crate has neither the player's component nor an EnemyComponent, so the door has nothing
    // to recognise it by.
    door->OpenAnim(crate.Node());
    EXPECT_FALSE(door->open) << "only the player and enemies open doors";

    character->Node().Position({0, 0, -0.8f});  // into the doorway: the physics step tells the door
    // No door method is called here: the frames let the physics step find the overlap and the
    // trigger's listener pass it on.
    Frames(2);
    ASSERT_TRUE(door->open);
    Seconds(0.5f);
    EXPECT_TRUE(LeafAt(-90)) << "the player came from the south";
    // The enemy stands elsewhere than the player, but the open flag is already set, so its side of
    // the door no longer matters.
    door->OpenAnim(visitor->Node());
    EXPECT_FALSE(Swinging()) << "a second visitor does not swing an open leaf";

    character->Node().Position({0, 0, -5});
    Frames(2);
    EXPECT_TRUE(Swinging()) << "leaving the doorway shuts it";
    Seconds(0.5f);
    EXPECT_TRUE(LeafAt(0));
    EXPECT_FALSE(door->open);

    // The same call on the same shut door gives different results by visitor: an enemy's is
    // dropped, while the player's starts a swing even though the leaf is already at 0.
    door->CloseAnim(visitor->Node());
    EXPECT_FALSE(Swinging()) << "an enemy leaving a shut door does nothing";
    door->CloseAnim(character->Node());
    EXPECT_TRUE(Swinging()) << "the player leaving always swings it shut";
}

// The open flag drops only when the closing swing ends. An OpenAnim 0.2 s into that swing
// therefore still finds the door open and is ignored, and the leaf reaches 0 at 0.5 s as if nobody
// had come back.
TEST_F(DoorTest, ReEnteringWhileTheLeafSwingsShutDoesNotReopenIt) {
    door->OpenAnim(character->Node());
    Seconds(0.5f);
    door->CloseAnim(character->Node());
    Seconds(0.2f);
    EXPECT_TRUE(door->open) << "open until the closing swing ends";
    door->OpenAnim(character->Node());
    Seconds(0.3f);
    EXPECT_TRUE(LeafAt(0));
    EXPECT_FALSE(door->open);
}

TEST_F(DoorTest, LockingShutsAnOpenLeafAndTurnsSolidOnlyOnceShutAndUnlockingFreesTheWayAtOnce) {
    door->OpenAnim(character->Node());
    Seconds(0.5f);
    // The argument asks for the guards: true makes them pop in, and the call with false further
    // down leaves them at scale 0.
    door->LockDoor(true);
    EXPECT_FALSE(door->trigger->Object().ActiveSelf()) << "nothing opens a locked door";
    EXPECT_TRUE(door->IsLocked());
    // The lock is in force at once, but the collider has to wait for the closing swing. At 0.2 s
    // the leaf still moves and the way is not solid; at 0.5 s it is shut and solid.
    Seconds(0.2f);
    EXPECT_FALSE(door->doorColl->Enabled()) << "not solid while still swinging shut";
    EXPECT_TRUE(door->open);
    Seconds(0.3f);
    EXPECT_TRUE(door->doorColl->Enabled());
    EXPECT_FALSE(door->open);
    EXPECT_TRUE(LeafAt(0));
    EXPECT_FLOAT_EQ(GuardScale(), 1.0f) << "the guards and the timer pop in";
    EXPECT_FLOAT_EQ(door->timer->Node().LocalScale().x, 1.0f);

    // Unlocking is not the mirror of locking: the trigger and the collider change in the call
    // itself, and only the guards need time to shrink.
    door->UnlockDoor();
    EXPECT_TRUE(door->trigger->Object().ActiveSelf());
    EXPECT_FALSE(door->doorColl->Enabled()) << "free at once";
    EXPECT_FALSE(Swinging()) << "unlocking does not swing the leaf";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(GuardScale(), 0.0f);

    door->LockDoor(false);
    Seconds(0.5f);
    EXPECT_TRUE(door->doorColl->Enabled());
    EXPECT_FLOAT_EQ(GuardScale(), 0.0f) << "locking without police leaves the guards hidden";
}

TEST_F(DoorTest, TheTimerShowsWholeSecondsAndNeverRoundsUp) {
    // The fraction is cut off, so 12.9 shows 12 and 0.999 shows 0. The value just below zero must
    // read "0s", where rounding down would give -1.
    for (const auto& [seconds, shown] : std::vector<std::pair<float, std::string>>{
             {12.9f, "12s"}, {0.4f, "0s"}, {3.0f, "3s"}, {0.999f, "0s"}, {-0.01f, "0s"}}) {
        door->SetTimer(seconds);
        EXPECT_EQ(door->timerText->Text(), shown) << seconds;
    }
}

// The clip player sits on the parent and the controller on the child, so a state has to look up
// the hierarchy to find it. Clips are matched by name, as the behaviours' clips carry 0.0 where
// the registered ones have 1.0.
TEST(BasketballStates, EachPlaysItsClipOnTheNearestClipPlayerWhenItsStateIsEntered) {
    platform::Engine engine;
    auto& court = engine.GetScene().CreateObject("Court");
    auto& clips = court.AddComponent<platform::ClipPlayer>();
    clips.AddClip({"Dribble", 1.0f, false});
    clips.AddClip({"Shoot", 1.0f, false});
    auto& controller = engine.GetScene().CreateObject("Player", &court).AddComponent<platform::AnimationController>();
    controller.AddState("PickUp");
    controller.AddState("Throw");
    controller.AddBehaviour<Components::PickUpBasketball>("PickUp", platform::AnimationClip{"Dribble", 0.0f, false});
    controller.AddBehaviour<Components::ThrowBasketball>("Throw", platform::AnimationClip{"Shoot", 0.0f, false});
    // Throw goes first although PickUp was added first, so the clip seen must come from entering
    // the state and not from the order of adding.
    controller.Play("Throw");
    EXPECT_EQ(clips.CurrentClip(), "Shoot");
    controller.Play("PickUp");
    EXPECT_EQ(clips.CurrentClip(), "Dribble");
}
