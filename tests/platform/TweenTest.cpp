/*
 * Plays tweens and sequences on an engine advanced in steps of 1/60 s and checks the values they
 * reach, the order of their callbacks and what ends them early. Durations are given as multiples
 * of the frame, so a test can stop at an exact point of a tween. Play hands a tween to the manager
 * together with an owner object; the tween may move a different object, its target, and the loss
 * of either ends it. A tween that is ended this way, or by KillTarget, doesn't call its
 * completion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/TweenManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The references are initialised in declaration order, each from a member above it, so engine has
// to stay first.
struct TweenTest : ::testing::Test {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("item");
    SceneNode& node = object.Node();
    TweenManager& tweens = engine.Tweens();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
};

}  // namespace

TEST_F(TweenTest, AValueTweenStartsWhereTheTargetStandsAndEndsExactlyOnTheEndValue) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // The second number is 10 times the eased value at half time: OutQuad gives 1 - 0.5 * 0.5 =
    // 0.75, so 7.5. The two bounces mirror each other and add up to 10.
    for (const Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::OutQuad, 7.5f},
                         Case{Ease::InQuad, 2.5f}, Case{Ease::OutBounce, 7.65625f},
                         Case{Ease::InBounce, 2.34375f}}) {
        // The tween's lambdas refer to these two locals. It lasts 30 frames and the body runs 15 +
        // 15, so it is over before they go out of scope.
        float value = 0.0f;
        bool done = false;
        tweens
            .Play(FloatTo([&] { return value; }, [&](float v) { value = v; }, 10.0f, 30 * kFrame), object)
            .SetEase(c.ease)
            .OnComplete([&] { done = true; });
        Run(15);
        EXPECT_NEAR(value, c.atHalf, 1e-3f) << static_cast<int>(c.ease);
        EXPECT_FALSE(done);
        Run(15);
        // Compared more strictly than the half-way value: summing frame times leaves small errors,
        // and the last step must land on the end value regardless.
        EXPECT_FLOAT_EQ(value, 10.0f);
        EXPECT_TRUE(done);
    }
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheTweenFirstAdvances) {
    node.LocalPosition({0, 0, 0});
    tweens.Play(LocalMoveTo(node, {10, 0, 0}, 10 * kFrame), object).SetEase(Ease::Linear);
    node.LocalPosition({5, 0, 0});  // moved before the tween pass
    Run(5);
    // Half way from 5 to 10. Had the start been read when Play was called, it would be half way
    // from 0 to 10, that is 5.
    EXPECT_NEAR(node.LocalPosition().x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, AJumpFollowsAnArcOfTheGivenHeightAndHopCount) {
    node.Position({0, 0, 0});
    tweens.Play(JumpTo(node, {4, 0, 0}, 1.5f, 1, 40 * kFrame), object).SetEase(Ease::Linear);
    Run(20);
    // Half of 40 frames with a linear ease: half the distance, and the top of the single hop.
    EXPECT_NEAR(node.Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(node.Position().y, 1.5f, 1e-3f);
    Run(20);
    EXPECT_NEAR(glm::distance(node.Position(), glm::vec3(4, 0, 0)), 0.0f, 1e-5f);

    // Two hops: back on the ground half way, at the top at a quarter.
    EXPECT_NEAR(JumpArc(0.25f, 2.0f, 2), 2.0f, 1e-5f);
    EXPECT_NEAR(JumpArc(0.5f, 2.0f, 2), 0.0f, 1e-5f);
    // A hop count of 0 must still give a number. A NaN would fail this comparison.
    EXPECT_NEAR(JumpArc(0.0f, 2.0f, 0), 0.0f, 1e-5f);
}

TEST_F(TweenTest, ALocalJumpRidesOnAMovingParent) {
    auto& parent = engine.GetScene().CreateObject("player");
    node.SetParent(&parent.Node(), true);
    node.LocalPosition({0, 0, 3});
    tweens.Play(LocalJumpTo(node, {0, 0, 0}, 1.5f, 1, 10 * kFrame), object);
    Run(5);
    // Moves the parent half way through the jump. The target is the parent's origin in local
    // space, so the node has to land where the parent now is, not where it was at the start.
    parent.Node().Position({7, 0, 7});
    Run(5);
    EXPECT_NEAR(glm::distance(node.Position(), glm::vec3(7, 0, 7)), 0.0f, 1e-5f);
}

TEST_F(TweenTest, SequencesRunAppendedTweensInTurnJoinedOnesAlongsideAndCallbacksInOrder) {
    std::vector<std::string> log;
    auto seq = std::make_unique<Sequence>();
    // The timeline in frames: scale and move together from 0 to 6, "middle" at 6, shrink from 6 to
    // 12. The joined move adds no length, hence the 12 checked below.
    seq->Append(ScaleTo(node, 0.5f, 6 * kFrame));
    seq->Join(LocalMoveTo(node, {0, 3, 0}, 6 * kFrame));
    seq->AppendCallback([&] { log.push_back("middle"); });
    auto shrink = ScaleTo(node, 0.0f, 6 * kFrame);
    // Set before the move below, which gives the tween to the sequence and leaves shrink null.
    shrink->OnComplete([&] { log.push_back("inner"); });
    seq->Append(std::move(shrink));
    // Added last but placed at time 0, so it runs first: the time counts, not the order of the
    // calls.
    seq->InsertCallback(0.0f, [&] { log.push_back("begin"); });
    seq->OnComplete([&] { log.push_back("end"); });
    EXPECT_NEAR(seq->Duration(), 12 * kFrame, 1e-6f);
    tweens.Play(std::move(seq), object);

    Run(6);
    EXPECT_NEAR(node.LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(node.LocalPosition().y, 3.0f, 1e-4f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "middle"}));
    Run(6);
    EXPECT_NEAR(node.LocalScale().x, 0.0f, 1e-5f);
    // The inner tween's own completion runs inside a sequence too, and before that of the
    // sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "middle", "inner", "end"}));
}

TEST_F(TweenTest, StoppingTheTweensOfATargetSkipsTheirCompletionsAndReachesIntoSequences) {
    int completions = 0;
    tweens.Play(ScaleTo(node, 2.0f, 1.0f), object).OnComplete([&] { ++completions; });
    auto seq = std::make_unique<Sequence>();
    // The sequence itself is played without naming node. The manager has to look at the tweens
    // inside it to find that node is being moved.
    seq->Append(LocalMoveTo(node, {1, 0, 0}, 1.0f));
    seq->OnComplete([&] { ++completions; });
    tweens.Play(std::move(seq), object);
    auto& other = engine.GetScene().CreateObject("other");
    tweens.Play(ScaleTo(other.Node(), 2.0f, 2 * kFrame), other).OnComplete([&] { ++completions; });
    Run(1);
    EXPECT_TRUE(tweens.IsTweening(&node));
    tweens.KillTarget(node);
    EXPECT_FALSE(tweens.IsTweening(&node));
    // More than the 60 frames that the killed tweens would have needed, so a survivor would have
    // shown up in the count.
    Run(70);
    EXPECT_EQ(completions, 1);  // only the other object's tween
    EXPECT_LT(node.LocalScale().x, 2.0f);
}

TEST_F(TweenTest, AZeroLengthTweenCompletesOnTheNextPassAndOneStartedFromACompletionWaits) {
    int order = 0;
    int first = 0;
    int second = 0;
    tweens.Play(ScaleTo(node, 3.0f, 0.0f), object).OnComplete([&] {
        first = ++order;
        // Played in the middle of the tween pass. Though its length is 0 it must wait for the next
        // pass, or a tween that restarts itself on completion could keep one pass going for ever.
        tweens.Play(ScaleTo(node, 1.0f, 0.0f), object).OnComplete([&] { second = ++order; });
    });
    // Even at length 0, Play doesn't complete a tween on the spot, so the caller has time to
    // attach OnComplete.
    EXPECT_EQ(first, 0);
    Run(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 3.0f);
    Run(1);
    EXPECT_EQ(second, 2);
    EXPECT_FLOAT_EQ(node.LocalScale().x, 1.0f);
}

TEST_F(TweenTest, ATweenEndsWithoutItsCompletionOnceItsOwnerOrItsTargetsObjectIsDestroyed) {
    struct Case {
        const char* what;
        bool ownerGoes;  // else the object of its target
        bool onlyAWait;  // a sequence holding no tween: only its owner can end it
    };
    for (const Case c : {Case{"the owner goes", true, false}, Case{"the target's object goes", false, false},
                         Case{"the owner of a wait goes", true, true}}) {
        SceneObject& owner = engine.GetScene().CreateObject("owner");
        SceneObject& moved = engine.GetScene().CreateObject("moved");
        TweenPtr tween = ScaleTo(moved.Node(), 2.0f, 0.5f);
        if (c.onlyAWait) {
            auto wait = std::make_unique<Sequence>();
            wait->AppendInterval(0.5f);
            tween = std::move(wait);
        }
        int completions = 0;
        tweens.Play(std::move(tween), owner).OnComplete([&] { ++completions; });
        Run(5);
        // Comes 5 frames into a tween of 30, and the 60 that follow would be ample for it to
        // complete.
        engine.GetScene().Destroy(c.ownerGoes ? owner : moved);
        Run(60);
        EXPECT_EQ(completions, 0) << c.what;
        EXPECT_EQ(tweens.Count(), 0u) << c.what;
        // Removes the object that is left, so the next case starts without either of them.
        engine.GetScene().Destroy(c.ownerGoes ? moved : owner);
        Run(1);
    }
}

TEST_F(TweenTest, ASceneLoadEndsTheTweensOfTheOldSceneWhileAKeptObjectsOwnGoOn) {
    engine.RegisterScene(1, [](Scene& scene) { scene.CreateObject("fresh"); });
    SceneObject& kept = engine.GetScene().CreateObject("kept");
    kept.DontDestroyOnLoad();
    std::vector<std::string> completed;
    const auto wait = [&](SceneObject& owner, const std::string& what) {
        auto s = std::make_unique<Sequence>();
        s->AppendInterval(0.5f);
        // The text is captured by copy, because the argument is a temporary that is gone when the
        // callback runs.
        tweens.Play(std::move(s), owner).OnComplete([&completed, what] { completed.push_back(what); });
    };
    wait(object, "the old scene's wait");
    wait(kept, "the kept object's wait");
    // The owner survives the load but the target doesn't, and that alone must end the tween.
    tweens.Play(ScaleTo(node, 2.0f, 0.5f), kept).OnComplete([&] { completed.push_back("a move of the old scene"); });
    Run(5);
    // Called outside a frame, so the old scene goes at once. The fixture's object and node refer
    // to destroyed objects from here on and must not be used.
    engine.LoadScene(1);
    Run(60);
    EXPECT_EQ(completed, (std::vector<std::string>{"the kept object's wait"}));
}

TEST_F(TweenTest, DestroyingTheOwnerEndsItsTweensAndLookAtTurnsTowardsThePoint) {
    tweens.Play(LookAtTween(node, {5, 0, 0}, 10 * kFrame), object);
    Run(10);
    EXPECT_NEAR(glm::distance(node.Forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);

    tweens.Play(ScaleTo(node, 5.0f, 1.0f), object);
    engine.GetScene().Destroy(object);
    Run(1);
    // The object goes at the end of that one frame, and its tween, 1 s long, must be out of the
    // manager by then.
    EXPECT_EQ(tweens.Count(), 0u);
}
