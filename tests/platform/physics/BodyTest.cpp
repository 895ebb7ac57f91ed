/*
 * Drives a simulated world in fixed 0.02 s frames and checks where bodies end up, how fast they
 * move and which contacts are reported. The tests build on a shared floor, add characters, doors
 * or loose items, let time pass with Seconds or Steps, then read positions back from the scene
 * nodes. Walker stands in for movement code by writing a velocity during FixedUpdate, and the
 * contact test reads the journal filled by Listener components. The last test uses no fixture,
 * because it needs its own order of destruction for the world and the engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Sets the character's velocity every physics step, as the movement code does.
struct Walker : Component {
    explicit Walker(glm::vec3 v) : velocity(v) {}
    // Writes all three components, so a Walker with y = 0 also wipes out the fall speed gained
    // since the last step. The collision response then has to stop the body again in each step.
    void FixedUpdate() override { GetComponent<PhysicsBody>()->Velocity(velocity); }
    glm::vec3 velocity;
};

// PhysicsFixture is the first base, so the engine and world exist before Floor() runs. GoogleTest
// builds a new fixture for each test, so nothing carries over between them.
struct BodyFixture : PhysicsFixture, ::testing::Test {
    BodyFixture() { Floor(); }
};

}  // namespace

// Both velocities would carry the character past the wall in 2 s, 8 m and 4 m along z, so ending
// at z = 2.4 proves it was blocked. The slanted case keeps its sideways speed: 2 m/s for 2 s gives
// x = 4, well inside the wall's 20 m width.
TEST_F(BodyFixture, AWalkingCharacterIsStoppedByAWallAndSlidesAlongIt) {
    Wall("wall", {0, 1, 3}, {20, 2, 0.4f});  // its near face at z = 2.8
    struct Case {
        glm::vec3 velocity;
        float expectedX;
    };
    for (const Case& c : {Case{{0, 0, 4}, 0.0f}, Case{{2, 0, 2}, 4.0f}}) {
        SceneObject& ch = Character("player", {0, 0, 0});
        ch.AddComponent<Walker>(c.velocity);
        Seconds(2);
        const glm::vec3 p = ch.Node().Position();
        // The node is the capsule's axis, so it stops one radius (0.4) short of the face.
        EXPECT_NEAR(p.z, 2.8f - 0.4f, 0.05f) << "stopped at the wall's face";
        EXPECT_NEAR(p.x, c.expectedX, 0.1f) << "slides without friction";
        EXPECT_NEAR(p.y, 0.0f, 0.05f) << "feet stay on the floor";
        EXPECT_NEAR(glm::length(ch.Node().Up() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f) << "upright";
        S().Destroy(ch);
        // Gives the destruction a frame to finish before the next case puts another player at the
        // same spot.
        Steps(1);
    }
}

// The door's near face is at 2 - 0.1 = 1.9 and the capsule's radius is 0.4, so the character halts
// at z = 1.5. Unblocked, it would have covered 4.5 m in the first 1.5 s.
TEST_F(BodyFixture, ALockedDoorBlocksUntilItsColliderIsDisabled) {
    SceneObject& door = Wall("door", {0, 1, 2}, {2, 2, 0.2f});
    SceneObject& ch = Character("player", {0, 0, 0});
    ch.AddComponent<Walker>(glm::vec3(0, 0, 3));
    Seconds(1.5f);
    EXPECT_NEAR(ch.Node().Position().z, 1.9f - 0.4f, 0.05f);
    // Read after the step, so this is the speed the collision left, not the 3 m/s that Walker
    // asked for.
    EXPECT_LT(ch.GetComponent<PhysicsBody>()->Speed(), 0.1f);
    door.GetComponent<BoxCollider>()->Enabled(false);
    // From z = 1.5, one second at 3 m/s leads to about 4.5, clear of the doorway.
    Seconds(1);
    EXPECT_GT(ch.Node().Position().z, 3.0f);
    EXPECT_NEAR(ch.GetComponent<PhysicsBody>()->Speed(), 3.0f, 0.01f);
}

TEST_F(BodyFixture, DroppedItemsFallOntoTheFloorAndComeToRest) {
    std::vector<SceneObject*> items;
    // Four columns 0.6 m apart get three items each, starting between 1.0 and 4.3 m up. Since i %
    // 4 and i % 2 agree in parity, a column holds either spheres or boxes, and later items come
    // down on earlier ones.
    for (int i = 0; i < 12; ++i) {
        SceneObject& item = S().CreateObject("item");
        item.Node().Position({static_cast<float>(i % 4) * 0.6f, 1.0f + 0.3f * static_cast<float>(i), 0});
        item.Node().EulerAngles({10.0f * static_cast<float>(i), 30, 0});
        item.AddComponent<PhysicsBody>().Mass(0.2f);
        if (i % 2)
            item.AddComponent<BoxCollider>(glm::vec3(0.3f, 0.2f, 0.4f));
        else
            item.AddComponent<SphereCollider>(0.15f);
        items.push_back(&item);
    }
    Seconds(6);
    for (SceneObject* item : items) {
        const auto* body = item->GetComponent<PhysicsBody>();
        // The lowest possible rest is a box lying flat with its centre at 0.1, so 0.05 is passed
        // only by sinking in. The 0.8 limit leaves room for items lying on top of others.
        EXPECT_GT(item->Node().Position().y, 0.05f) << "above the floor, not through it";
        EXPECT_LT(item->Node().Position().y, 0.8f) << "resting, not floating";
        EXPECT_LT(body->Speed(), 0.05f);
        EXPECT_TRUE(body->IsSleeping());
    }
}

// An item that grows in from nothing as it lands ends resting on its full size.
TEST_F(BodyFixture, AnItemGrownFromNothingRestsOnItsFullSize) {
    SceneObject& item = S().CreateObject("item");
    item.Node().Position({0, 0.5f, 0});
    // Zero before the body and collider are added, so the shape joins the world with no extent at
    // all.
    item.Node().LocalScale(0.0f);
    item.AddComponent<PhysicsBody>().Mass(0.2f);
    // Centred half its height above the node, the box has its bottom at the node at whatever
    // scale. The node should therefore rest at y = 0 both as a speck and at full size.
    item.AddComponent<BoxCollider>(glm::vec3(0.3f)).Center({0, 0.15f, 0});
    Seconds(1);
    EXPECT_NEAR(item.Node().Position().y, 0.0f, 0.01f) << "a speck on the floor";
    // Grows by 1/25 per step over half a second, so the shape is resized many times while it lies
    // on the floor.
    for (int i = 1; i <= 25; ++i) {
        item.Node().LocalScale(static_cast<float>(i) / 25.0f);
        Steps(1);
    }
    Seconds(2);
    EXPECT_NEAR(item.Node().Position().y, 0.0f, 0.01f) << "its bottom on the floor";
    EXPECT_LT(item.GetComponent<PhysicsBody>()->Speed(), 0.05f);
    SceneObject& probe = S().CreateObject("probe");
    // The probe reaches from 0.23 to 0.27 m, so it touches the item only if the box has regained
    // nearly all of its 0.3 m height.
    probe.Node().Position({0, 0.25f, 0});
    probe.AddComponent<PhysicsBody>(true);
    probe.AddComponent<SphereCollider>(0.02f, true);
    Listening(probe, "probe");
    Steps(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"probe trigger+ item"})) << "the box is 0.3 m tall again";
}

TEST_F(BodyFixture, AKinematicBodyFollowsItsNodeAndFallsOnceMadeSimulated) {
    SceneObject& item = S().CreateObject("item");
    item.Node().Position({0, 2, 0});
    auto& body = item.AddComponent<PhysicsBody>(true);
    item.AddComponent<BoxCollider>(glm::vec3(0.4f));
    Seconds(1);
    EXPECT_FLOAT_EQ(item.Node().Position().y, 2.0f) << "a kinematic body ignores gravity";
    item.Node().Position({1, 2, 0});
    Steps(1);
    // One metre in a single 0.02 s step is 50 m/s.
    EXPECT_NEAR(body.Velocity().x, 50.0f, 0.5f) << "its velocity is how its node moved";
    body.IsKinematic(false);
    Seconds(2);
    // Half of the 0.4 m box is 0.2. Had the 50 m/s been kept when the body became simulated, x
    // would be far from 1.
    EXPECT_NEAR(item.Node().Position().y, 0.2f, 0.02f);
    EXPECT_NEAR(item.Node().Position().x, 1.0f, 0.05f) << "starts its fall from rest";
}

TEST_F(BodyFixture, BodiesWithoutGravityOrWithALockedSpinKeepThatWay) {
    SceneObject& floating = S().CreateObject("floating");
    floating.Node().Position({0, 3, 0});
    floating.AddComponent<PhysicsBody>().UseGravity(false);
    floating.AddComponent<SphereCollider>(0.2f);
    SceneObject& turner = S().CreateObject("turner");
    turner.Node().Position({3, 1, 0});
    auto& spin = turner.AddComponent<PhysicsBody>();
    spin.UseGravity(false);
    // True locks an axis, so y alone stays free, although the angular velocity below asks for a
    // turn about all three.
    spin.RotationLocks({true, false, true});
    turner.AddComponent<BoxCollider>(glm::vec3(0.5f));
    spin.AngularVelocity({2, 2, 2});
    Seconds(1);
    EXPECT_NEAR(floating.Node().Position().y, 3.0f, 1e-4f);
    const glm::vec3 up = turner.Node().Up();
    EXPECT_NEAR(up.y, 1.0f, 1e-3f) << "only turned about y";
    // The check on up would also pass for a body that never turned, so the yaw has to have changed
    // too.
    EXPECT_GT(std::abs(turner.Node().EulerAngles().y), 1.0f);
}

TEST_F(BodyFixture, SolidContactsAreReportedWhenASimulatedBodyIsInvolved) {
    Listening(*S().Find("floor"), "floor");
    SceneObject& ball = Listening(S().CreateObject("ball"), "ball");
    ball.Node().Position({0, 1, 0});
    ball.AddComponent<PhysicsBody>();
    ball.AddComponent<SphereCollider>(0.25f);
    SceneObject& ghost = Listening(S().CreateObject("ghost"), "ghost");
    ghost.Node().Position({3, 0.2f, 0});
    ghost.AddComponent<PhysicsBody>(true);
    ghost.AddComponent<SphereCollider>(0.5f);  // sunk into the floor: kinematic, so no contact
    Seconds(1);
    // The floor's collider is older than the ball's, so its side is told first. A ball that stays
    // on the floor adds no further entries.
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor contact+ ball", "ball contact+ floor"}));
    ball.GetComponent<PhysicsBody>()->Velocity({0, 6, 0});
    // Long enough to lift off and too short to come down again, which would add a second contact+.
    Seconds(0.2f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"floor contact- ball", "ball contact- floor"}));
}

TEST(PhysicsWorldLifetime, AWorldThatOutlivesTheEngineLetsItsComponentsGo) {
    // Declared outside the block, so the engine and its scene are destroyed first and their
    // components must take themselves out of a world that is still alive.
    PhysicsWorld world;
    {
        Engine engine;
        engine.AddService(world);
        SceneObject& parent = engine.GetScene().CreateObject("parent");
        parent.AddComponent<PhysicsBody>();
        parent.AddComponent<BoxCollider>();
        // The child has a collider but no body, hence two colliders and one body in the counts
        // below.
        engine.GetScene().CreateObject("child", &parent).AddComponent<SphereCollider>();
        engine.Frame(0.02f);
        EXPECT_EQ(world.BodyCount(), 1u);
        EXPECT_EQ(world.ColliderCount(), 2u);
    }
    EXPECT_EQ(world.BodyCount(), 0u);
    EXPECT_EQ(world.ColliderCount(), 0u);
}
