/*
 * Exercises the parts of rendering that can be checked without drawing: material colours, particle
 * effect timing, the follow rig and the tweens that act on them. Tests build a small scene, start
 * an effect or tween, let Advance run whole frames and then read the state back. The rigs move
 * only with a CameraRigService added to the engine, which places them after the LateUpdate calls
 * of the same frame. Several tests compare exactly, since a finished tween must leave its target
 * precisely at rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/FeelTweens.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "platform/render/CameraRigService.h"
#include "platform/render/FollowCameraRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderTweens.h"

using namespace platform;

namespace {
constexpr float kDt = 1.0f / 60.0f;
const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kBlue{0, 0, 1, 1};

// Rounds to whole frames, so a short wait is approximate: 0.06 s at 1/60 becomes 4 frames, or
// 0.067 s.
void Advance(Engine& engine, float seconds, float dt = kDt) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) engine.Frame(dt);
}
}  // namespace

TEST(MeshRenderer, ChangingOneObjectsColourLeavesTheSharedMaterialAndItsCopiesAlone) {
    Engine engine;
    Scene& scene = engine.GetScene();
    const MaterialPtr stone = MakeMaterial("stone", kBlue);
    auto& a = scene.CreateObject("a").AddComponent<MeshRenderer>(Primitive::Capsule, stone);
    auto& b = scene.CreateObject("b").AddComponent<MeshRenderer>(Primitive::Cube, stone);
    // Setting a colour gives this renderer a material of its own, so the one it shared with b
    // stays blue.
    a.Color(kRed);
    EXPECT_EQ(a.Color(), kRed);
    EXPECT_EQ(b.Color(), kBlue);
    EXPECT_EQ(stone->color, kBlue);

    auto& copy = *scene.Clone(a.Object(), nullptr).GetComponent<MeshRenderer>();
    // A clone starts out on the same instance material as its source. Colouring the clone must
    // then split it off, or the source would turn blue as well.
    EXPECT_EQ(copy.SharedMaterial(), a.SharedMaterial());
    copy.Color(kBlue);
    EXPECT_EQ(a.Color(), kRed);

    a.SharedMaterial(stone);  // the defeat/default swap: back to the shared one
    EXPECT_FALSE(a.HasInstanceMaterial());
    // The tween starts from the shared material again, so it too has to make an instance before it
    // writes a colour.
    engine.Tweens().Play(MaterialColorTo(a, kRed, 0.1f), a.Object());
    Advance(engine, 0.2f);
    EXPECT_EQ(a.Color(), kRed);
    EXPECT_EQ(stone->color, kBlue);
}

TEST(ParticleEffect, AShotEndsAfterItsDurationALoopPlaysUntilStoppedAndHidingStopsIt) {
    Engine engine;
    SceneObject& o = engine.GetScene().CreateObject("fx");
    auto& shot = o.AddComponent<ParticleEffect>("hit", 0.5f);
    auto& glow = o.AddComponent<ParticleEffect>("glow", 0.5f, true, true);
    EXPECT_TRUE(glow.IsPlaying());  // plays on enable
    shot.Play();
    Advance(engine, 0.4f);
    EXPECT_TRUE(shot.IsPlaying());
    // Brings the total to 0.6 s, past the 0.5 s that both effects were given; the looping one
    // carries on.
    Advance(engine, 0.2f);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_TRUE(glow.IsPlaying());

    o.SetActive(false);
    EXPECT_FALSE(glow.IsPlaying());
    o.SetActive(true);  // deactivate and reactivate: the effect plays again
    EXPECT_TRUE(glow.IsPlaying());
    // Two plays: the first enable and the reactivation. Looping in between is not counted as a new
    // play.
    EXPECT_EQ(glow.PlayCount(), 2);
    glow.Stop();
    EXPECT_FALSE(glow.IsPlaying());
}

namespace {
// Moves its object in LateUpdate, as the last game work of a frame would.
struct LateMover : Component {
    // One unit per frame, so a rig that read the position too early would be exactly 1 behind.
    void LateUpdate() override { Node().Position(Node().Position() + glm::vec3(1, 0, 0)); }
};
}  // namespace

TEST(FollowCameraRig, FollowsAfterLateUpdateRigidlyWithoutDamping) {
    Engine engine;
    CameraRigService rigs(engine);
    engine.AddService(rigs);
    Scene& scene = engine.GetScene();
    SceneObject& player = scene.CreateObject("player");
    player.AddComponent<LateMover>();
    auto& rig = scene.CreateObject("rig").AddComponent<FollowCameraRig>();
    rig.Offset({0, 10, -5});
    rig.Damping(0.0f);
    rig.Target(&player.Node());
    engine.Frame(kDt);
    // The player reaches x = 1 in LateUpdate of this very frame. A rig that ran before it would
    // still be at x = 0.
    EXPECT_EQ(rig.Node().Position(), glm::vec3(1, 10, -5));
}

TEST(FollowCameraRig, ANudgePushesTheViewAndEasesBackWithoutDisturbingTheFollow) {
    Engine engine;
    CameraRigService rigs(engine);
    engine.AddService(rigs);
    Scene& scene = engine.GetScene();
    SceneObject& cell = scene.CreateObject("cell");
    cell.Node().Position({10, 0, 0});
    auto& nudged = scene.CreateObject("nudged").AddComponent<FollowCameraRig>();
    auto& steady = scene.CreateObject("steady").AddComponent<FollowCameraRig>();
    // Both rigs follow the same target with the same settings, so the steady one shows where the
    // nudged one would be without its push.
    for (FollowCameraRig* rig : {&nudged, &steady}) {
        rig->Offset({0, 0, 0});
        rig->Damping(0.5f);
        rig->Target(&cell.Node());
    }
    engine.Tweens().Play(Nudge(nudged, {0, 0, 0.3f}, 0.2f), nudged.Object());
    Advance(engine, 0.06f);
    EXPECT_NEAR(nudged.Node().Position().z, 0.3f, 0.05f) << "pushed, about the peak";
    // Compared exactly: the push is along z and must not leak into the damped follow along x.
    EXPECT_EQ(nudged.Node().Position().x, steady.Node().Position().x) << "following all the while";
    Advance(engine, 0.3f);
    // The nudge has to end at exactly zero, or a small offset would remain after each push.
    EXPECT_EQ(nudged.Nudge(), glm::vec3(0.0f));
    EXPECT_EQ(nudged.Node().Position(), steady.Node().Position()) << "back on the same path";
}

TEST(FeelTweens, ASquashAndAPunchGoOutAndComeBackToRest) {
    Engine engine;
    SceneNode& body = engine.GetScene().CreateObject("body").Node();
    // The scale at rest is 2 and the amount 0.1, so the peak is 2 * 1.1 = 2.2 in width and 2 * 0.9
    // = 1.8 in height.
    engine.Tweens().Play(Squash(body, glm::vec3(2.0f), 0.1f, 0.2f), body.Object());
    Advance(engine, 0.06f);
    EXPECT_NEAR(body.LocalScale().x, 2.2f, 0.03f);
    EXPECT_NEAR(body.LocalScale().y, 1.8f, 0.03f) << "wider and lower";
    // Runs past the tween's 0.2 s, so the squash is over before the punch starts writing the same
    // scale.
    Advance(engine, 0.2f);
    EXPECT_EQ(body.LocalScale(), glm::vec3(2.0f));
    // The punch takes a factor: 2 * 1.25 = 2.5 at its peak.
    engine.Tweens().Play(Punch(body, glm::vec3(2.0f), 1.25f, 0.2f), body.Object());
    Advance(engine, 0.06f);
    EXPECT_NEAR(body.LocalScale().y, 2.5f, 0.06f);
    Advance(engine, 0.2f);
    EXPECT_EQ(body.LocalScale(), glm::vec3(2.0f));
}

TEST(FollowCameraRig, ClosesOnANewTargetAtItsDampingWhateverTheFrameRate) {
    // A follow that moved a fixed share of the gap per frame would end in a different place at
    // each of these rates.
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
        Engine engine;
        CameraRigService rigs(engine);
        engine.AddService(rigs);
        Scene& scene = engine.GetScene();
        SceneObject& cell = scene.CreateObject("cell");
        cell.Node().Position({10, 0, 0});
        auto& rig = scene.CreateObject("rig").AddComponent<FollowCameraRig>();
        rig.Offset({0, 0, 0});
        rig.Damping(0.5f);
        rig.Target(&cell.Node());
        // One second at a damping of 0.5 is two time constants: from 0 towards 10 the rig gets to
        // about 8.65.
        Advance(engine, 1.0f, dt);
        // After two time constants, 1 - e^-2 of the way.
        EXPECT_NEAR(rig.Node().Position().x, 10.0f * (1.0f - std::exp(-2.0f)), 0.02f) << dt;
        // A disabled rig stays where it stopped; still following, it would have come to about 9.8
        // in this extra second.
        rig.Enabled(false);
        Advance(engine, 1.0f, dt);
        EXPECT_NEAR(rig.Node().Position().x, 10.0f * (1.0f - std::exp(-2.0f)), 0.02f) << dt;
    }
}
