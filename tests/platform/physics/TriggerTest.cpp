/*
 * Checks which overlaps of trigger volumes are reported, to whom and in what order. A listening
 * cell stays in place while a kinematic npc is moved in and out of it; after a step, Take() hands
 * over the journal and empties it, so an expectation covers what happened since the previous
 * Take(). Later tests add children, layers, clones and changes of scale, or alter the scene from
 * inside a notification. PairCount and Touching are compared with the journal to show that the
 * world's own record agrees with what was heard.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// The cell spans x = 4 to 6 and the npc's sphere has a radius of 0.5, so along the x axis they
// overlap while the npc is between 3.5 and 6.5. The cell's collider is created first, which puts
// its side first in their shared entries.
struct TriggerFixture : PhysicsFixture, ::testing::Test {
    TriggerFixture() {
        volume = &Listening(S().CreateObject("cell"), "cell");
        volume->Node().Position({5, 1, 0});
        volume->AddComponent<BoxCollider>(glm::vec3(2, 2, 2), true);
        mover = &Listening(S().CreateObject("npc"), "npc");
        mover->AddComponent<PhysicsBody>(true);
        mover->AddComponent<SphereCollider>(0.5f);
        mover->Node().Position({0, 1, 0});
    }
    // Jumps straight to x without passing the points between, then runs one step so that the world
    // sees the new place.
    void MoveTo(float x) {
        mover->Node().Position({x, 1, 0});
        Steps(1);
    }
    SceneObject* volume;
    SceneObject* mover;
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(TriggerFixture, EnterStayAndExitAreEachRaisedOnceOnBothSides) {
    MoveTo(2);
    EXPECT_TRUE(Take().empty());
    MoveTo(4.8f);
    EXPECT_EQ(Take(), (Strings{"cell trigger+ npc", "npc trigger+ cell"}));
    MoveTo(5.2f);
    Steps(10);
    EXPECT_TRUE(Take().empty()) << "staying inside raises nothing";
    // The sphere reaches back to 5.9, still inside the cell's edge at 6. At 6.6 it reaches 6.1 and
    // is out.
    MoveTo(6.4f);
    EXPECT_TRUE(Take().empty()) << "still overlapping by 0.1 m";
    MoveTo(6.6f);
    EXPECT_EQ(Take(), (Strings{"cell trigger- npc", "npc trigger- cell"}));
    Steps(5);
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerFixture, LeavingTheWorldInsideIsSilentAndComingBackEntersAgain) {
    // One way to drop out of the world while inside, with the call that undoes it.
    struct Way {
        const char* name;
        std::function<void(SceneObject&)> leave;
        std::function<void(SceneObject&)> back;
    };
    const std::vector<Way> ways = {
        {"disable the collider", [](SceneObject& o) { o.GetComponent<Collider>()->Enabled(false); },
         [](SceneObject& o) { o.GetComponent<Collider>()->Enabled(true); }},
        {"deactivate the object", [](SceneObject& o) { o.SetActive(false); },
         [](SceneObject& o) { o.SetActive(true); }},
        {"disable the body", [](SceneObject& o) { o.GetComponent<PhysicsBody>()->Enabled(false); },
         [](SceneObject& o) { o.GetComponent<PhysicsBody>()->Enabled(true); }},
    };
    // A round enters, drops out silently, returns as a fresh enter and walks away, so the next way
    // starts with the npc outside.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        MoveTo(5);
        ASSERT_EQ(Take().size(), 2u);
        way.leave(*mover);
        Steps(3);
        EXPECT_TRUE(Take().empty()) << "no exit";
        way.back(*mover);
        Steps(1);
        EXPECT_EQ(Take(), (Strings{"cell trigger+ npc", "npc trigger+ cell"}));
        MoveTo(0);
        // Throws away the ordinary exit entries, which would otherwise count in the next round.
        Take();
    }
}

TEST_F(TriggerFixture, ADestroyedObjectInsideLeavesWithoutAnExit) {
    MoveTo(5);
    Take();
    S().Destroy(*mover);
    Steps(3);
    EXPECT_TRUE(Take().empty());
    // The silence must not come from a pair that is merely left behind, so the world's record has
    // to be empty as well.
    EXPECT_EQ(world.PairCount(), 0u);
}

TEST_F(TriggerFixture, TriggerWithTriggerCountsButLevelGeometryAloneNeverDoes) {
    // The player's interaction volume: a trigger on a kinematic body.
    mover->GetComponent<SphereCollider>()->IsTrigger(true);
    // A thin solid post without a body, standing inside the cell. It overlaps both the cell and
    // the npc, and it listens, so a missing entry cannot be put down to a missing receiver.
    SceneObject& wall = Listening(Wall("wall", {5, 1, 0}, {0.2f, 2, 0.2f}), "wall");
    MoveTo(5);
    EXPECT_EQ(Take(), (Strings{"cell trigger+ npc", "npc trigger+ cell", "npc trigger+ wall",
                               "wall trigger+ npc"}));
    // The post's near face moves to z = 0.4, still within the npc's 0.5 radius. That pair
    // therefore goes on unchanged, and an entry could come from the cell and the post alone.
    wall.Node().Position({5, 1, 0.5f});
    Steps(2);
    EXPECT_TRUE(Take().empty()) << "a static trigger and a static wall never pair";
}

TEST_F(TriggerFixture, ATriggerNeverMeetsItsOwnNestedBodyNorLevelGeometryWithoutAReceiver) {
    // An enemy: a walker trigger on a kinematic body, its look a body of its own under it.
    mover->GetComponent<SphereCollider>()->IsTrigger(true);
    // A child with its own kinematic body, overlapping the npc's trigger wherever the two go.
    SceneObject& look = Listening(S().CreateObject("look", mover), "look");
    look.AddComponent<PhysicsBody>(true);
    look.AddComponent<BoxCollider>(glm::vec3(0.4f, 0.8f, 0.4f));
    Wall("wall", {5, 1, 0}, {0.2f, 2, 0.2f});  // level geometry, nobody listening on it
    MoveTo(5);
    Strings heard = Take();
    // Sorted because this test is about who hears whom, not about the order.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Strings{"cell trigger+ look", "cell trigger+ npc", "look trigger+ cell", "npc trigger+ cell"}));
    EXPECT_EQ(world.PairCount(), 2u) << "npc with its look and npc with the wall are no pairs";
    MoveTo(0);
    EXPECT_EQ(Take().size(), 4u) << "both leave the cell, nothing else";

    // A trigger pair with no receiver on either side is no pair, until a receiver comes.
    SceneObject& quiet = S().CreateObject("quiet");
    // Far from the npc, which is back at x = 0, so these two have no one else to meet.
    quiet.Node().Position({-5, 1, 0});
    quiet.AddComponent<BoxCollider>(glm::vec3(2, 2, 2), true);
    SceneObject& ghost = S().CreateObject("ghost");
    ghost.Node().Position({-5, 1, 0});
    ghost.AddComponent<PhysicsBody>(true);
    ghost.AddComponent<SphereCollider>(0.5f, true);
    Steps(2);
    EXPECT_EQ(world.PairCount(), 0u);
    // Adding a listener to an overlap that already exists makes it a pair at the next step. The
    // ghost has no listener, so a single entry appears.
    Listening(quiet, "quiet");
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"quiet trigger+ ghost"}));
}

TEST_F(TriggerFixture, EveryListenerOfAnObjectHearsAndABodyHearsItsChildColliders) {
    // A second listener on the same object, under another journal name so the two can be told
    // apart.
    volume->AddComponent<Listener>(&journal, "cell2");
    // The mover's collider moves to a child of the body's object.
    mover->GetComponent<SphereCollider>()->Enabled(false);
    // The hand has a collider but no body, so it belongs to the npc's body above it. The cell is
    // told of the hand, while the hand and the npc are both told of the cell, the collider's own
    // object first.
    SceneObject& hand = Listening(S().CreateObject("hand", mover), "hand");
    hand.AddComponent<SphereCollider>(0.5f);
    MoveTo(5);
    EXPECT_EQ(Take(), (Strings{"cell trigger+ hand", "cell2 trigger+ hand", "hand trigger+ cell",
                               "npc trigger+ cell"}));
}

TEST_F(TriggerFixture, PairsAreReportedInTheOrderTheCollidersWereCreated) {
    // Created after the cell, placed where the mover meets them in the same step.
    for (const char* name : {"c", "a", "b"}) {
        // The names c, a, b are out of alphabetical order, so sorting by name would not pass.
        // These colliders are younger than the npc's, which is why the npc comes first in their
        // pairs but second in its pair with the cell.
        SceneObject& v = Listening(S().CreateObject(name), name);
        v.Node().Position({5, 1, 0});
        v.AddComponent<BoxCollider>(glm::vec3(2, 2, 2), true);
    }
    MoveTo(5);
    // Pair by pair, and within a pair the older collider's side first.
    const Strings expected = {"cell trigger+ npc", "npc trigger+ cell", "npc trigger+ c",
                              "c trigger+ npc",    "npc trigger+ a",    "a trigger+ npc",
                              "npc trigger+ b",    "b trigger+ npc"};
    EXPECT_EQ(Take(), expected);
}

namespace {
// Destroys what touches it and switches itself off, from inside the notification.
struct Switcher : Component, ContactReceiver {
    // Removes both sides of the pair while the notifications of the same step are still being
    // handed out, so the rest of them concern objects that have left.
    void OnTriggerEnter(SceneNode& other) override {
        ++calls;
        GetScene().Destroy(other.Object());
        Object().SetActive(false);
    }
    int calls = 0;
};
}  // namespace

TEST_F(TriggerFixture, AListenerMayDeactivateAndDestroyFromInsideANotification) {
    // Added after the cell's Listener, which therefore still writes its entry before the switcher
    // turns the cell off.
    auto& switcher = volume->AddComponent<Switcher>();
    SceneObject& second = S().CreateObject("second");
    second.AddComponent<PhysicsBody>(true);
    second.AddComponent<SphereCollider>(0.5f);
    // Already in place when the npc jumps in, so both enter in the same step. The npc's collider
    // is older and its pair is delivered first.
    second.Node().Position({5, 1, 0});
    MoveTo(5);
    EXPECT_EQ(switcher.calls, 1) << "the second enter was dropped: the cell had left";
    EXPECT_EQ(Take(), (Strings{"cell trigger+ npc"})) << "the npc's side was dropped too";
    Steps(3);
    EXPECT_EQ(S().Find("npc"), nullptr);
    EXPECT_EQ(world.PairCount(), 0u);
}

TEST_F(TriggerFixture, ResizingABoxAtRunTimeChangesWhatItHolds) {
    // The npc's sphere starts at x = 6.5, half a metre beyond the cell's edge.
    MoveTo(7);
    EXPECT_TRUE(Take().empty());
    auto* box = volume->GetComponent<BoxCollider>();
    // Six metres wide about x = 5 means 2 to 8, which takes in the npc at 7.
    box->Size({6, 2, 2});
    Steps(1);
    EXPECT_EQ(Take().size(), 2u);
    // Shifts the box to span -1 to 5 while its node stays put, leaving the npc outside again.
    box->Center({-3, 0, 0});
    Steps(1);
    EXPECT_EQ(Take(), (Strings{"cell trigger- npc", "npc trigger- cell"}));
}

// A shape follows its object's world scale whenever that changes, as long after it joined as
// it likes: its own scale, a parent's, a solid on a body grown in from nothing.
TEST_F(TriggerFixture, AShapeFollowsItsObjectsWorldScaleAfterItJoined) {
    SceneObject& holder = S().CreateObject("holder");
    holder.Node().Position({5, 1, 0});
    // The holder stands at the volume's own position, so scaling the holder grows the volume about
    // its centre without moving it.
    volume->Node().SetParent(&holder.Node());
    struct Case {
        const char* what;
        SceneNode* scaled;
        float moverAt;  // x: outside the volume at the small scale, inside at the large
        float small;
        float large;
    };
    // At 7.2 the sphere begins at 6.7, beyond the cell's edge at 6 but inside it at 7 once the
    // scale is 2. At 6.3 a sphere of no size is outside, and at full size it reaches back to 5.8.
    const Case cases[] = {
        {"the volume's own scale", &volume->Node(), 7.2f, 1.0f, 2.0f},
        {"its parent's scale", &holder.Node(), 7.2f, 1.0f, 2.0f},
        {"the solid on the mover's body, grown from nothing", &mover->Node(), 6.3f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        c.scaled->LocalScale(c.small);
        MoveTo(c.moverAt);
        EXPECT_TRUE(Take().empty()) << c.what;
        c.scaled->LocalScale(c.large);
        Steps(1);
        EXPECT_EQ(Take(), (Strings{"cell trigger+ npc", "npc trigger+ cell"})) << c.what;
        c.scaled->LocalScale(c.small);
        Steps(1);
        EXPECT_EQ(Take(), (Strings{"cell trigger- npc", "npc trigger- cell"})) << c.what;
        // Back to normal size before the next case, which scales a different node and counts on
        // the others being at 1.
        c.scaled->LocalScale(1.0f);
        MoveTo(0);
        Take();
    }
}

TEST_F(TriggerFixture, ACloneJoinsTheWorldOnItsOwn) {
    // Placed inside the cell from the start, so its first step must raise the enter with no move
    // at all.
    SceneObject& copy = S().Clone(*mover, nullptr, {5, 1, 0}, glm::quat(1, 0, 0, 0));
    copy.Name("copy");
    Steps(1);
    // The copied listener keeps its journal name.
    EXPECT_EQ(Take(), (Strings{"cell trigger+ copy", "npc trigger+ cell"}));
    // The npc's body and the copy's: the clone has one of its own.
    EXPECT_EQ(world.BodyCount(), 2u);
}

TEST_F(TriggerFixture, TouchingAsksWhatTheReceiversLastHeardAboutAPair) {
    const Collider& cell = *volume->GetComponent<Collider>();
    Collider& npc = *mover->GetComponent<Collider>();
    const struct {
        const char* step;
        std::function<void()> act;
        bool touching;
    } cases[] = {
        {"apart", [&] { MoveTo(2); }, false},
        {"inside", [&] { MoveTo(5); }, true},
        {"its collider switched off inside", [&] { npc.Enabled(false); Steps(1); }, false},
        {"back on inside", [&] { npc.Enabled(true); Steps(1); }, true},
        {"out again", [&] { MoveTo(6.6f); }, false},
    };
    // The steps run in order, each starting from where the last one left the pair. Switching the
    // collider off raises no exit, yet it must end the touching too.
    for (const auto& c : cases) {
        c.act();
        EXPECT_EQ(world.Touching(cell, npc), c.touching) << c.step;
        EXPECT_EQ(world.Touching(npc, cell), c.touching) << c.step << ", asked the other way round";
    }
    EXPECT_FALSE(world.Touching(cell, cell));
}

// A trigger that reports some layers tells its receivers of those alone, and a pair that
// neither side would report is no pair; a receiver on the other side still hears the trigger.
TEST_F(TriggerFixture, ATriggerReportsOnlyTheLayersItNames) {
    // A bit mask in which bit n stands for layer n, so the cell reports layer 2 alone.
    volume->GetComponent<BoxCollider>()->ReportedLayers(1u << 2);
    mover->GetComponent<SphereCollider>()->Layer(2);
    SceneObject& look = S().CreateObject("look");  // a body on layer 3 with no receiver
    look.Node().Position({0, 1, 2});
    look.AddComponent<PhysicsBody>(true);
    look.AddComponent<BoxCollider>(glm::vec3(0.4f)).Layer(3);
    SceneObject& coin = Listening(S().CreateObject("coin"), "coin");  // on layer 4, listening
    coin.Node().Position({0, 1, -2});
    coin.AddComponent<PhysicsBody>(true);
    coin.AddComponent<SphereCollider>(0.2f, true).Layer(4);
    // Lets the new bodies join while they are outside the cell, so the later enters come from the
    // moves.
    Steps(1);
    // At z = 0.8 and -0.8 both are inside the cell, which reaches to 1, but clear of the npc's 0.5
    // radius. The cell is the only thing they can pair with.
    look.Node().Position({5, 1, 0.8f});
    coin.Node().Position({5, 1, -0.8f});
    MoveTo(5);
    Strings heard = Take();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Strings{"cell trigger+ npc", "coin trigger+ cell", "npc trigger+ cell"}));
    EXPECT_EQ(world.PairCount(), 2u) << "the cell with the look is no pair";
    // One side hearing is enough: the cell was told nothing of the coin, but the pair counts as
    // touching.
    EXPECT_TRUE(world.Touching(*coin.GetComponent<Collider>(), *volume->GetComponent<Collider>()));
    look.Node().Position({0, 1, 2});
    coin.Node().Position({0, 1, -2});
    MoveTo(0);
    heard = Take();
    std::sort(heard.begin(), heard.end());
    // The exits go to the same receivers as the enters did, so the layer choice holds in both
    // directions.
    EXPECT_EQ(heard, (Strings{"cell trigger- npc", "coin trigger- cell", "npc trigger- cell"}));
}
