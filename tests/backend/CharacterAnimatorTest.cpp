/*
 * Checks how the character animator turns a controller's parameters into limb poses. The tests set
 * Speed, Attack or Hit on the controller, step the animator with Run, then look up the
 * controller's motion and follow one point of a limb through its pose. A motion exists once the
 * animator has stepped a live, enabled controller, and the lookup gives null when there is none.
 * Poses can therefore be read only after at least one Run.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/CharacterAnimator.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;
using backend::CharacterAnimator;
using backend::Limb;

namespace {

// A character of primitives: a body, a head, two legs and two arms under a controller.
struct Character : ::testing::Test {
    void SetUp() override {
        root = &engine.GetScene().CreateObject("Prisoner");
        controller = &root->AddComponent<AnimationController>();
        controller->AddFloat("Speed");
        controller->AddTrigger("Attack");
        controller->AddTrigger("Hit");
        Part("Body", {0, 1.1f, 0});
        Part("Head", {0, 1.8f, 0});
        Part("LeftLeg", {-0.2f, 0.4f, 0});
        Part("RightLeg", {0.2f, 0.4f, 0});
        Part("LeftArm", {-0.5f, 1.2f, 0});
        Part("RightArm", {0.5f, 1.2f, 0});
        engine.Frame(1.0f / 60);
    }
    void Part(const char* name, glm::vec3 at) {
        SceneObject& o = engine.GetScene().CreateObject(name, root);
        o.Node().LocalPosition(at);
        o.AddComponent<MeshRenderer>(Primitive::Cube);
    }
    // Where the bottom of a limb hanging from `pivot` ends up after `frames` of animation.
    glm::vec3 Foot(Limb limb, glm::vec3 pivot) const {
        // The lookup result is used unchecked, so Run must come first. The point lies 0.6 below
        // the pivot, for example at height 0.1 for a hip at 0.7, and w = 1 lets the pose's
        // translation apply too.
        const auto* m = animator.MotionOf(*controller);
        return glm::vec3(animator.Pose(*m, limb, pivot) * glm::vec4(pivot - glm::vec3(0, 0.6f, 0), 1.0f));
    }
    void Run(int frames) {
        // Steps the animator alone. The engine's own frame does not run here, so a test that needs
        // one calls it itself.
        for (int i = 0; i < frames; ++i) animator.Advance(engine.GetScene(), 1.0f / 60);
    }

    Engine engine;
    SceneObject* root = nullptr;
    AnimationController* controller = nullptr;
    CharacterAnimator animator;
};

}  // namespace

TEST_F(Character, PartsAreToldApartByWhereTheySit) {
    Run(1);
    const auto* m = animator.MotionOf(*controller);
    ASSERT_NE(m, nullptr);
    struct Case {
        glm::vec3 at;
        Limb limb;
    };
    // The points are the part positions from SetUp. The head counts as Body, negative x is the
    // left side, and on one side the height and distance from the middle tell a leg from an arm.
    for (const Case& c : {Case{{0, 1.1f, 0}, Limb::Body}, Case{{0, 1.8f, 0}, Limb::Body},
                          Case{{-0.2f, 0.4f, 0}, Limb::LeftLeg}, Case{{0.2f, 0.4f, 0}, Limb::RightLeg},
                          Case{{-0.5f, 1.2f, 0}, Limb::LeftArm}, Case{{0.5f, 1.2f, 0}, Limb::RightArm}})
        EXPECT_EQ(animator.Classify(*m, c.at), c.limb) << c.at.x << "," << c.at.y;
}

TEST_F(Character, StandsStillWithoutSpeedAndSwingsItsLegsInOppositePhaseWhenWalking) {
    const glm::vec3 hipL{-0.2f, 0.7f, 0}, hipR{0.2f, 0.7f, 0};
    Run(30);
    EXPECT_NEAR(Foot(Limb::LeftLeg, hipL).z, 0.0f, 1e-5f);
    EXPECT_NEAR(Foot(Limb::RightLeg, hipR).z, 0.0f, 1e-5f);
    controller->SetFloat("Speed", 3.0f);
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        const float l = Foot(Limb::LeftLeg, hipL).z, r = Foot(Limb::RightLeg, hipR).z;
        // Feet on opposite sides give a negative product. The small allowance covers the moments
        // when both pass through the middle.
        EXPECT_LE(l * r, 1e-6f) << "both feet on the same side at frame " << i;
        widest = std::max(widest, std::abs(l));
    }
    // Guards the loop above, which feet that do not move at all would also pass.
    EXPECT_GT(widest, 0.2f) << "a full stride swings the feet well apart";
}

TEST_F(Character, TriggersStartTheirMoveOnceAndADisabledControllerKeepsThem) {
    controller->SetTrigger("Attack");
    // Switched off before any step, so the trigger is still waiting when the animator runs. It is
    // used up by the first step after the controller is enabled again.
    controller->Enabled(false);
    Run(1);
    EXPECT_TRUE(controller->IsTriggerSet("Attack")) << "nobody animates a disabled controller";
    EXPECT_EQ(animator.MotionOf(*controller), nullptr);
    controller->Enabled(true);
    Run(1);
    EXPECT_FALSE(controller->IsTriggerSet("Attack"));
    const glm::vec3 shoulder{0.5f, 1.5f, 0};
    // Together with the step above this is 11 frames, about 0.18 seconds into the attack. The 30
    // after that reach about 0.68 seconds, when the arm is back at rest.
    Run(10);
    EXPECT_GT(Foot(Limb::RightArm, shoulder).z, 0.3f) << "the attack swings the arm forward";
    Run(30);
    EXPECT_NEAR(Foot(Limb::RightArm, shoulder).z, 0.0f, 1e-4f) << "and back when it is over";

    controller->SetTrigger("Hit");
    Run(5);
    EXPECT_GT(animator.HitFlash(*animator.MotionOf(*controller)), 0.1f);
}

TEST_F(Character, IsForgottenWhenItsObjectGoes) {
    Run(1);
    ASSERT_NE(animator.MotionOf(*controller), nullptr);
    // An inactive object loses its motion at the next step and gets one again after it is
    // reactivated.
    root->SetActive(false);
    Run(1);
    EXPECT_EQ(animator.MotionOf(*controller), nullptr);
    root->SetActive(true);
    Run(1);
    ASSERT_NE(animator.MotionOf(*controller), nullptr);
    engine.GetScene().Destroy(*root);
    engine.Frame(1.0f / 60);
    Run(1);
    EXPECT_EQ(animator.MotionOf(*controller), nullptr);
}

TEST_F(Character, IsAnimatedFromTheScenesListWithoutWalkingTheScene) {
    // Templates and clones: a template is never animated, its live copy is.
    Scene& scene = engine.GetScene();
    // The controller field now belongs to the template, so its lookup must give null while the
    // clone's own controller has a motion.
    scene.MarkAsTemplate(*root);
    SceneObject& copy = scene.Clone(*root, nullptr);
    // Read after the cloning, so that just the ten animator steps are measured.
    const std::uint64_t walks = scene.WalkCount();
    Run(10);
    EXPECT_EQ(scene.WalkCount(), walks);
    EXPECT_EQ(animator.MotionOf(*controller), nullptr);
    EXPECT_NE(animator.MotionOf(*copy.GetComponent<AnimationController>()), nullptr);
}
