/*
 * Each test builds its objects in an engine of its own and drives a controller or clip player by
 * direct calls, then checks what they report. Parameter tests run no frames, because setting and
 * reading take effect at once. The state test needs a frame to enter the default state, and from
 * there a state's behaviour starts a clip on a player higher in the tree. The playback test counts
 * frames against clip lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/ClipPlayer.h"

using namespace platform;

namespace {

// Plays the clip named like its own on the nearest clip player up the tree when its state is
// entered, as the door's ball-handling states do.
struct PlayClipOnEnter : StateBehaviour {
    explicit PlayClipOnEnter(AnimationClip clip) : anim(std::move(clip)) {}
    void OnStateEnter(AnimationController& controller, std::string_view state) override {
        entered.push_back(std::string(state));
        // Looked up at every entry instead of being kept, so a cloned behaviour finds the player
        // in its own tree. The result is used directly, so a clip player has to exist up the tree
        // before the state is entered.
        controller.Object().GetComponentInParent<ClipPlayer>()->Play(anim.name);
    }
    AnimationClip anim;
    std::vector<std::string> entered;
};

// Collects the lines logged while it lives. The callback holds this object's address, so the
// object must stay where it was built. The handle is declared after the vector and so is destroyed
// before it.
struct LogCapture {
    LogCapture()
        : handle(DebugLog().LineWritten.Subscribe(
              [this](std::string_view l) { lines.emplace_back(l); })) {}
    std::vector<std::string> lines;
    platform::Subscription handle;
};

}  // namespace

TEST(AnimationController, ReachesAParameterByNameOrByItsStableId) {
    // Checked while compiling: ids have to stay the same from build to build, so a changed hash
    // stops the build here.
    static_assert(AnimationController::StringToHash("Speed") == 174817312);
    static constexpr int kSpeed = AnimationController::StringToHash("Speed");
    Engine engine;
    auto& anim = engine.GetScene().CreateObject("player").AddComponent<AnimationController>();
    EXPECT_EQ(anim.AddFloat("Speed"), kSpeed);
    anim.AddBool("Working", true);
    anim.SetFloat(kSpeed, 0.75f);
    EXPECT_EQ(anim.GetFloat("Speed"), 0.75f);
    EXPECT_TRUE(anim.GetBool("Working"));
    anim.SetBool("Working", false);
    EXPECT_FALSE(anim.GetBool(AnimationController::StringToHash("Working")));
}

TEST(AnimationController, ATriggerIsConsumedOnceHoweverOftenItWasSet) {
    Engine engine;
    auto& anim = engine.GetScene().CreateObject("enemy").AddComponent<AnimationController>();
    anim.AddTrigger("Hit");
    EXPECT_FALSE(anim.ConsumeTrigger("Hit"));
    anim.SetTrigger("Hit");
    // Set twice before anyone consumes it, the trigger still yields a single true, while its count
    // goes to 2 and is not lowered by consuming.
    anim.SetTrigger("Hit");
    EXPECT_TRUE(anim.IsTriggerSet("Hit"));
    EXPECT_TRUE(anim.ConsumeTrigger("Hit"));
    EXPECT_FALSE(anim.ConsumeTrigger("Hit"));
    EXPECT_EQ(anim.TriggerCount("Hit"), 2);
    anim.SetTrigger("Hit");
    anim.ResetTrigger("Hit");
    EXPECT_FALSE(anim.ConsumeTrigger("Hit"));
}

TEST(AnimationController, IgnoresAndReportsOnceAParameterItDoesNotHave) {
    Engine engine;
    auto& anim = engine.GetScene().CreateObject("enemy").AddComponent<AnimationController>();
    anim.AddBool("Attack");
    LogCapture log;
    anim.SetTrigger("Attack");  // declared as a bool, used as a trigger
    anim.SetTrigger("Attack");
    anim.SetFloat("Sped", 1.0f);
    EXPECT_FALSE(anim.IsTriggerSet("Attack"));
    EXPECT_FALSE(anim.GetBool("Attack"));
    EXPECT_EQ(anim.GetFloat("Sped"), 0.0f);
    // Two lines for five uses of a wrong name or type: one for "Attack" as a trigger, one for
    // "Sped". Reading them gives false or 0.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("ANIM: enemy has no trigger parameter", 0), 0u) << log.lines[0];
}

TEST(AnimationController, EnteringAStateTellsItsBehavioursAlsoInAClone) {
    Engine engine;
    Scene& scene = engine.GetScene();
    SceneObject& door = scene.CreateObject("door");
    auto& clips = door.AddComponent<ClipPlayer>();
    clips.AddClip({"PickUp", 0.5f});
    clips.AddClip({"Throw", 0.5f});
    // The controller sits on a child and the player on its parent, so the behaviour has to search
    // upwards.
    SceneObject& model = scene.CreateObject("model", &door);
    auto& anim = model.AddComponent<AnimationController>();
    anim.AddState("Idle");
    auto& pickUp = anim.AddBehaviour<PlayClipOnEnter>("PickUp", AnimationClip{"PickUp"});
    anim.AddBehaviour<PlayClipOnEnter>("Throw", AnimationClip{"Throw"});
    anim.DefaultState("PickUp");

    engine.Frame(1.0f / 60.0f);  // Start enters the default state
    EXPECT_EQ(anim.CurrentState(), "PickUp");
    EXPECT_EQ(clips.CurrentClip(), "PickUp");
    EXPECT_TRUE(anim.Play("Throw"));
    EXPECT_EQ(clips.CurrentClip(), "Throw");
    EXPECT_FALSE(anim.Play("Dance"));
    EXPECT_EQ(anim.CurrentState(), "Throw");

    SceneObject& copy = scene.Clone(door, nullptr);
    SceneObject* copiedModel = copy.Child("model");
    ASSERT_NE(copiedModel, nullptr);
    auto* copiedAnim = copiedModel->GetComponent<AnimationController>();
    auto* copiedClips = copy.GetComponent<ClipPlayer>();
    ASSERT_TRUE(copiedAnim && copiedClips);
    copiedAnim->Play("PickUp");
    EXPECT_EQ(copiedClips->CurrentClip(), "PickUp");
    EXPECT_EQ(clips.CurrentClip(), "Throw");  // the original's player is not the copy's
    // Only the default state's entry is here; the copy's entry went to the copy's own behaviour.
    EXPECT_EQ(pickUp.entered, (std::vector<std::string>{"PickUp"}));
}

TEST(ClipPlayer, PlaysAClipToItsEndOrLoopsIt) {
    Engine engine;
    auto& player = engine.GetScene().CreateObject("door").AddComponent<ClipPlayer>();
    player.AddClip({"Swing", 0.5f});
    player.AddClip({"Idle", 0.5f, true});
    EXPECT_FALSE(player.Play("Missing"));
    EXPECT_EQ(player.CurrentClip(), "");
    player.Play("Swing");
    // 20 frames are 0.33 s of a 0.5 s clip; the 12 after them make 0.53 s, past its end.
    for (int i = 0; i < 20; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(player.IsPlaying());
    for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.CurrentClip(), "Swing");
    player.Play("Idle");
    // Two seconds, four times the length of the looping clip.
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_TRUE(player.IsPlaying());
}
