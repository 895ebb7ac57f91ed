/*
 * Steers the player character with a simulated stick and checks velocity, facing, animation blend
 * and position after whole physics steps. Step runs the system's fixed update, then an engine
 * frame that moves the body, then the late update, so results are read after all three. The last
 * test uses the plain scene without the movement system and checks how health changes raise
 * respawn requests and fill the bar.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ActorsFixture.h"
#include "actors/CharacterMovementSystem.h"

using Source::Scripts::Systems::CharacterMovementSystem;

namespace {

struct MovementTest : test::ActorsFixture {
    CharacterMovementSystem* movement = nullptr;
    MovementTest() {
        movement = &scene.CreateObject("Movement").AddComponent<CharacterMovementSystem>();
        Inject(*movement);
        Frames(3);  // the character settles on the floor
    }
    // One physics step of the system, as the Game state delivers it, and the late pass.
    void Step() {
        movement->OnFixedUpdate();
        engine.Frame(0.02f);
        movement->OnLateUpdate();
    }
    // Turns the body's +Z axis into an angle in radians: 0 when facing +Z, about 1.57 when facing
    // +X, and either +3.14 or -3.14 when facing -Z.
    float Yaw() const {
        const glm::vec3 f = character->Body()->Rotation() * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z);
    }
};

}  // namespace

TEST_F(MovementTest, TheStickSetsSpeedAndWalkBlendAndTheCharacterWalksAlongItsFacing) {
    struct Case {
        glm::vec2 stick;
        bool canMove;
        float speed;
        float blend;
    };
    // The cases run in order on one character, so each starts from the speed and facing the last
    // one left.
    const std::vector<Case> cases = {
        {{0, 0}, true, 0.0f, 0.0f},        // at rest
        {{0, 0.5f}, true, 3.0f, 0.5f},     // half deflection
        {{0, 1}, true, 6.0f, 1.0f},        // full
        {{0, 3}, true, 6.0f, 1.0f},        // longer than 1 is full
        {{0, 1}, false, 0.0f, 0.0f},       // movement not allowed
    };
    for (const Case& c : cases) {
        input.Stick(c.stick);
        if (c.canMove)
            game.movementHolds.Free(Source::Scripts::MovementHolder::Tutorial);
        else
            game.movementHolds.Hold(Source::Scripts::MovementHolder::Tutorial);
        const float yawBefore = Yaw();
        Step();
        // The factor (1, 0, 1) drops the vertical part, so settling on the floor doesn't count as
        // walking speed.
        EXPECT_NEAR(glm::length(character->Body()->Velocity() * glm::vec3(1, 0, 1)), c.speed, 1e-3f)
            << c.stick.y << " " << c.canMove;
        EXPECT_NEAR(animation->GetFloat("Speed"), c.blend, 1e-5f);
        EXPECT_NEAR(Yaw(), yawBefore, 1e-4f) << "pushed straight ahead never turns";
    }
}

TEST_F(MovementTest, PushedOppositeItKeepsWalkingItsOldWayWhileTurningAtMostTheRotateSpeed) {
    input.Stick({0, -1});  // facing +Z, pushed to -Z
    // The largest turn in one 0.02 s step, in radians like Yaw.
    const float maxStep = movement->rotateSpeed * 0.02f;
    float yaw = Yaw();
    glm::vec3 start = character->Node().Position();
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_NEAR(std::abs(Yaw() - yaw), maxStep, 1e-3f) << "step " << i;
        yaw = Yaw();
    }
    EXPECT_GT(character->Node().Position().z, start.z) << "still walked forward: a curve";
    for (int i = 0; i < 40; ++i) Step();
    // The absolute value is needed because a half turn may read as plus or minus pi.
    EXPECT_NEAR(std::abs(Yaw()), 3.14159f, 1e-3f) << "turned all the way round";
}

TEST_F(MovementTest, ASolidWallStopsTheCharacter) {
    auto& wall = scene.CreateObject("Wall");
    wall.Node().Position({0, 1.5f, 3.0f});
    wall.AddComponent<platform::BoxCollider>(glm::vec3(10, 3, 0.4f));
    input.Stick({0, 1});
    // 100 steps are 2 s, enough for about 12 m at full speed, so without the wall the character
    // would end far beyond z = 3.
    for (int i = 0; i < 100; ++i) Step();
    // Wall centre 3.0, less half its thickness 0.2, less the 0.4 capsule radius gives 2.4; using
    // 0.35 leaves 0.05 of slack, so the limit is 2.45.
    EXPECT_LT(character->Node().Position().z, 3.0f - 0.2f - 0.35f);
    EXPECT_GT(character->Node().Position().z, 2.0f);
}

using PlayerHealthTest = test::ActorsFixture;

TEST_F(PlayerHealthTest, HealthAtOrBelowZeroAsksForARespawnEveryTimeAndTheBarFollows) {
    platform::Subscriptions held;
    int respawns = 0;
    held += character->OnPlayerNeedRespawn.Subscribe([&] { ++respawns; });
    character->SetHealth(5);
    EXPECT_EQ(character->fullHealth, 5);
    EXPECT_FLOAT_EQ(character->Health(), 5.0f);
    // The second number is the running total: 3 asks for nothing, 0, -2 and -4 ask once each, and
    // going back up to 1 adds none.
    for (const auto& [value, expected] : std::vector<std::pair<float, int>>{{3, 0}, {0, 1}, {-2, 2}, {-4, 3}, {1, 3}}) {
        character->Health(value);
        EXPECT_EQ(respawns, expected) << value;
    }
    EXPECT_FLOAT_EQ(character->Health(), 1.0f);
    character->SetHealth(5);
    Frames(30);  // the bar tweens to full over 0.5 s
    EXPECT_NEAR(character->barFill->FillAmount(), 1.0f, 1e-5f);
}
