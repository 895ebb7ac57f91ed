/*
 * A navigation mesh is baked from plain boxes for floor, obstacles and zones, then asked for paths
 * directly or walked by agents while the test steps the engine. The fixture registers the
 * navigation and physics services and bakes the level before any walker is made; tests that need
 * zones bake again, then open and close them without another bake. Expected distances follow from
 * the level's measures. The last tests work without an engine and cover refused input and the mesh
 * file kept on disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/TempDir.h"

using namespace platform;

namespace {

// A 20 m square floor (top at y = 0) split by a 12 m wall along x at z = 0.
NavMeshSource Level() {
    NavMeshSource s;
    // Boxes are a centre and a full size. The floor spans -10 to 10 in x and z, and the wall -6 to
    // 6 in x and -0.2 to 0.2 in z, which leaves a 4 m gap at each end.
    s.floors.push_back({{0, -0.5f, 0}, {20, 1, 20}});
    s.obstacles.push_back({{0, 1, 0}, {12, 2, 0.4f}});
    return s;
}

// Repeats the wall's measures from Level() and has to change with them. Height is ignored, and a
// point exactly on a face counts as outside.
bool InsideWall(glm::vec3 p) { return std::abs(p.x) < 6.0f && std::abs(p.z) < 0.2f; }

struct NavFixture : ::testing::Test {
    NavFixture() {
        engine.AddService(nav);
        engine.AddService(physics);
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(nav.Bake(Level()));
    }
    SceneObject& Walker(glm::vec3 at, float speed = 3.0f) {
        SceneObject& o = engine.GetScene().CreateObject("walker");
        // Placed before the agent is added, so that the agent starts from this spot and not from
        // the scene's origin.
        o.Node().Position(at);
        auto& agent = o.AddComponent<NavigationAgent>(speed);
        agent.StoppingDistance(0.1f);
        return o;
    }
    void Seconds(float s) {
        // Cuts off to whole frames: 0.5 s is 30 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0f); ++i) engine.Frame(1.0f / 60.0f);
    }
    Engine engine;
    NavigationWorld nav;
    PhysicsWorld physics;
};

}  // namespace

TEST_F(NavFixture, APathGoesAroundTheWallAndEndsAtTheTarget) {
    const NavPath path = nav.Mesh()->FindPath({0, 0, -5}, {0, 0, 5});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // A straight line would have two corners; going round the wall needs at least one more.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.corners.front(), glm::vec3(0, 0, -5)), 0.0f, 0.2f);
    EXPECT_NEAR(glm::distance(path.corners.back(), glm::vec3(0, 0, 5)), 0.0f, 0.2f);
    for (glm::vec3 c : path.corners) {
        // Only corners within 0.6 m of the wall's line are held to 6.1 m, just past the wall's end
        // at 6; for the others the bound is 0 and always holds.
        EXPECT_GE(std::abs(c.x), std::abs(c.z) < 0.6f ? 6.1f : 0.0f) << "corners clear the wall end";
        EXPECT_FALSE(InsideWall(c));
    }
    // Two legs of hypot(6.4, 5), about 8.1 m each, by way of a point 0.4 m past the wall's end:
    // 16.2 m, less half a metre of slack. The straight line would be only 10 m.
    EXPECT_GT(path.Length(), 2.0f * std::hypot(6.4f, 5.0f) - 0.5f);
}

TEST_F(NavFixture, AnAgentReachesADestinationAroundAWallReportingItsProgress) {
    SceneObject& o = Walker({0, 0, -5});
    auto& agent = *o.GetComponent<NavigationAgent>();
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    EXPECT_NEAR(agent.RemainingDistance(), 10.0f, 0.3f) << "before any planning: as the crow flies";
    float last = 1e9f;
    bool sawSpeed = false;
    // The cap of 12 s ends the loop if the agent gets stuck; about 16 m at 3 m/s takes under 6 s.
    for (int i = 0; i < 12 * 60 && agent.RemainingDistance() > agent.StoppingDistance(); ++i) {
        engine.Frame(1.0f / 60.0f);
        const glm::vec3 p = o.Node().Position();
        ASSERT_FALSE(InsideWall(p)) << "walked through the wall at frame " << i;
        // The straight-line figure may rise once the longer way round is planned, so readings
        // start at frame 60 and are compared every 30 frames.
        if (i > 30 && i % 30 == 0) {
            EXPECT_LT(agent.RemainingDistance(), last) << "closer every half second";
            last = agent.RemainingDistance();
        }
        if (glm::length(agent.Velocity()) > 2.5f) sawSpeed = true;
        EXPECT_LE(glm::length(agent.Velocity()), 3.0f + 1e-3f);
    }
    EXPECT_TRUE(sawSpeed);
    EXPECT_LE(agent.RemainingDistance(), 0.1f);
    EXPECT_LT(glm::distance(o.Node().Position(), glm::vec3(0, 0, 5)), 0.15f);
    Seconds(1);
    EXPECT_LT(glm::length(agent.Velocity()), 0.05f) << "stopped once arrived";
}

TEST_F(NavFixture, WithNoStoppingDistanceAnAgentArrivesAtEveryFrameRateAndSaysSoUntilSentOn) {
    for (const float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 64.0f, 1.0f / 144.0f}) {
        SceneObject& o = Walker({-8, 0, -5}, 1.2f);
        auto& agent = *o.GetComponent<NavigationAgent>();
        // With a stopping distance of 0 the loop below ends early only when the remaining distance
        // is reported as exactly 0, so coming merely close is not enough at any of the frame
        // rates.
        agent.StoppingDistance(0.0f);
        SceneObject& by = Walker({-5, 0, -2});  // standing 3 m off its way: no reason to stop short
        ASSERT_TRUE(agent.SetDestination({-8, 0, -1}));
        float walked = 0.0f;
        for (; walked < 10.0f && agent.RemainingDistance() > agent.StoppingDistance(); walked += dt)
            engine.Frame(dt);
        EXPECT_LT(walked, 5.0f) << "dt " << dt << ": 4 m at 1.2 m/s";
        const glm::vec3 at = o.Node().Position();
        // Compared in x and z only, since the mesh may lie a little above or below the floor.
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-8, -1)), 0.06f) << "dt " << dt;
        for (float t = 0.0f; t < 0.5f; t += dt) engine.Frame(dt);
        EXPECT_EQ(agent.RemainingDistance(), 0.0f) << "dt " << dt << ": still arrived while it stands";
        EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
        // Asked before another frame runs: the new 3 m walk has to replace the arrived state at
        // once.
        ASSERT_TRUE(agent.SetDestination({-8, 0, -4}));
        EXPECT_GT(agent.RemainingDistance(), 2.5f) << "dt " << dt << ": a new destination is walked again";
        // The next round puts its walkers on the same two spots, so this pair has to be gone by
        // then.
        engine.GetScene().Destroy(o);
        engine.GetScene().Destroy(by);
        engine.Frame(dt);
    }
}

TEST_F(NavFixture, ADisabledAgentStaysWhereItIsAndGoesOnFromThereWhenEnabled) {
    SceneObject& o = Walker({-8, 0, -5});
    auto& agent = *o.GetComponent<NavigationAgent>();
    agent.SetDestination({-8, 0, 5});
    Seconds(1);
    agent.Enabled(false);
    const glm::vec3 stop = o.Node().Position();
    // At least 2 m covered in the first second, so the agent really was walking when it was
    // disabled.
    EXPECT_GT(stop.z, -3.0f);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({-8, 0, 5}));
    EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
    Seconds(1);
    // Exactly equal: while disabled, the agent does not write to its node at all.
    EXPECT_EQ(o.Node().Position(), stop);
    o.Node().Position({-8, 0, 2});  // moved while out of the crowd: comes back there
    agent.Enabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasDestination()) << "a disabled agent forgets its destination";
    // Had the old destination at z = 5 been kept, the agent would have left z = 2 in this half
    // second.
    Seconds(0.5f);
    const glm::vec3 now = o.Node().Position();
    EXPECT_NEAR(glm::distance(glm::vec2(now.x, now.z), glm::vec2(-8, 2)), 0.0f, 0.05f);
    EXPECT_NEAR(now.y, 0.0f, 0.15f) << "on the mesh, within a cell height of the floor";
}

// An agent that has arrived leaves its node untouched, so nothing below it is worked out again
// each step; it still follows its node when the node is moved by a hair (within the warp slack).
TEST_F(NavFixture, AStandingAgentLeavesItsNodeAsItIs) {
    SceneObject& o = Walker({-8, 0, -5});
    o.GetComponent<NavigationAgent>()->SetDestination({-8, 0, -3});
    // Two metres at 3 m/s leave over a second to come to rest before the stamp is taken.
    Seconds(2);
    const std::uint64_t still = SceneNode::Now();
    const glm::vec3 at = o.Node().Position();
    Seconds(0.5f);
    EXPECT_TRUE(o.Node().UnchangedSince(still));
    // Half a millimetre, small enough to count as drift and not as a move to a new place.
    o.Node().Position(at + glm::vec3(0.0005f, 0, 0));
    Seconds(0.1f);
    EXPECT_EQ(o.Node().Position(), at) << "put back where the crowd has it";
}

TEST_F(NavFixture, AClosedZoneIsWalkedAroundUntilItReopens) {
    NavMeshSource level = Level();
    // A zone is a box with an id. It becomes part of the mesh when baked, hence the second bake;
    // after that the id opens and closes it.
    level.zones.push_back({{{-8, 0, 0}, {4, 2, 1}}, 5});  // the gap west of the wall
    ASSERT_TRUE(nav.Bake(level));
    const float open = nav.Mesh()->FindPath({-8, 0, -5}, {-8, 0, 5}).Length();
    nav.Mesh()->ZoneOpen(5, false);
    const NavPath around = nav.Mesh()->FindPath({-8, 0, -5}, {-8, 0, 5});
    EXPECT_EQ(around.status, NavPathStatus::Complete);
    // The way through the west gap is a straight 10 m. By the east end it is two legs of about 15
    // m, so 10 m extra is a loose bound.
    EXPECT_GT(around.Length(), open + 10.0f) << "through the east gap";
    nav.Mesh()->ZoneOpen(5, true);
    EXPECT_NEAR(nav.Mesh()->FindPath({-8, 0, -5}, {-8, 0, 5}).Length(), open, 0.01f);
    // This gap has no zone in the bake: it is closed by its box alone. With both ends shut no
    // complete path is left.
    nav.Mesh()->BoxOpen({{8, 0, 0}, {4, 2, 1}}, false);
    nav.Mesh()->ZoneOpen(5, false);
    EXPECT_NE(nav.Mesh()->FindPath({-8, 0, -5}, {-8, 0, 5}).status, NavPathStatus::Complete);
}

TEST_F(NavFixture, APathSaysWhetherItReachesTheTargetAndEndsOnTheFloor) {
    NavMeshSource level = Level();
    level.zones.push_back({{{-8, 0, 0}, {4, 2, 1}}, 5});  // the two gaps beside the wall
    level.zones.push_back({{{8, 0, 0}, {4, 2, 1}}, 6});
    ASSERT_TRUE(nav.Bake(level));
    struct Case {
        const char* what;
        glm::vec3 from, to;
        bool closed;  // both gaps shut
        NavPathStatus status;
    };
    // z = 16 and z = -16 lie 6 m beyond the floor's edge, too far to be moved onto the mesh. z =
    // 0.1 is inside the wall but near the floor beside it, so the path counts as complete and ends
    // there.
    const Case cases[] = {
        {"round the wall", {0, 0, -5}, {0, 0, 5}, false, NavPathStatus::Complete},
        {"the far side shut off", {0, 0, -5}, {0, 0, 5}, true, NavPathStatus::Partial},
        {"on this side while shut", {0, 0, -5}, {-8, 0, -8}, true, NavPathStatus::Complete},
        {"a target off the floor", {0, 0, -5}, {0, 0, 16}, false, NavPathStatus::NoPath},
        {"a start off the floor", {0, 0, -16}, {0, 0, 5}, false, NavPathStatus::NoPath},
        {"a target in the wall", {0, 0, -5}, {0, 0, 0.1f}, false, NavPathStatus::Complete},
    };
    for (const Case& c : cases) {
        // Both zones are set for every case, because the mesh keeps their state from the case
        // before.
        nav.Mesh()->ZoneOpen(5, !c.closed);
        nav.Mesh()->ZoneOpen(6, !c.closed);
        const NavPath path = nav.Mesh()->FindPath(c.from, c.to);
        EXPECT_EQ(path.status, c.status) << c.what;
        if (c.status == NavPathStatus::NoPath) {
            EXPECT_TRUE(path.corners.empty()) << c.what;
            // Without corners there is no end point to look at below.
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u) << c.what;
        for (glm::vec3 p : path.corners) EXPECT_FALSE(InsideWall(p)) << c.what;
        const glm::vec3 end = path.corners.back();
        if (c.status == NavPathStatus::Partial) {
            EXPECT_LT(end.z, 0.0f) << c.what << ": ends on the start's side";
        } else if (InsideWall(c.to)) {
            // Together these two checks allow an end between 0.5 and 0.8 or between -0.6 and -0.5,
            // so either side of the wall will do.
            EXPECT_NEAR(end.z, c.to.z, 0.7f) << c.what << ": ends beside the wall, a radius off it";
            EXPECT_GE(std::abs(end.z), 0.5f) << c.what;
        } else {
            EXPECT_LT(glm::distance(end, c.to), 0.2f) << c.what;
        }
    }
}

namespace {
// Counts instead of setting flags, so a trigger that is entered or left more than once during a
// walk shows up.
struct Counter : Component, ContactReceiver {
    void OnTriggerEnter(SceneNode&) override { ++enters; }
    void OnTriggerExit(SceneNode&) override { ++exits; }
    int enters = 0;
    int exits = 0;
};
}  // namespace

TEST_F(NavFixture, AWalkingAgentCarriesItsKinematicColliderThroughTriggers) {
    SceneObject& volume = engine.GetScene().CreateObject("shop");
    volume.Node().Position({-8, 1, 0});
    // The trigger spans z from -0.5 to 0.5 at x = -8, right across the walker's straight way
    // through the west gap.
    volume.AddComponent<BoxCollider>(glm::vec3(3, 2, 1), true);
    auto& counter = volume.AddComponent<Counter>();
    SceneObject& o = Walker({-8, 0, -5});
    o.AddComponent<PhysicsBody>(true);
    // Raised by half its height of 1.8, since the node sits at the walker's feet.
    o.AddComponent<CapsuleCollider>(0.4f, 1.8f).Center({0, 0.9f, 0});
    o.GetComponent<NavigationAgent>()->SetDestination({-8, 0, 5});
    // The 10 m walk takes about 3.5 s, so the agent is well out of the trigger by the end.
    Seconds(6);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_EQ(counter.exits, 1);
}

TEST(NavigationBake, BadInputIsRefusedWithAMessageAndNoMesh) {
    std::vector<std::string> lines;
    auto sub = DebugLog().LineWritten.Subscribe([&](std::string_view l) { lines.emplace_back(l); });
    NavigationWorld nav;
    NavMeshSettings bad;
    bad.cellSize = 0.0f;
    struct Case {
        NavMeshSource source;
        NavMeshSettings settings;
        const char* says;
    };
    NavMeshSource covered = Level();
    // 30 m square over a 20 m floor, so there is a floor but no place left to stand on.
    covered.obstacles.push_back({{0, 1, 0}, {30, 2, 30}});
    NavMeshSource badZone = Level();
    badZone.zones.push_back({{}, 63});
    for (const Case& c : {Case{{}, {}, "no floor"}, Case{Level(), bad, "cell size"},
                          Case{covered, {}, "no walkable floor"}, Case{badZone, {}, "zone ids"}}) {
        // Emptied for each case, so the last line read below comes from this bake.
        lines.clear();
        EXPECT_FALSE(nav.Bake(c.source, c.settings)) << c.says;
        EXPECT_EQ(nav.Mesh(), nullptr);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(c.says), std::string::npos) << lines.back();
    }
    sub.Reset();
}

TEST(NavigationBake, TheCachedMeshIsUsedOnlyWhenItIsAWholeBakeOfTheSameGeometry) {
    TempDir dir;
    const auto file = dir.path / "level.navmesh";
    std::vector<std::string> lines;
    auto sub = DebugLog().LineWritten.Subscribe([&](std::string_view l) { lines.emplace_back(l); });
    // The returned mesh does not tell whether it was baked or read, so the log is searched for it;
    // lines have to be cleared before each call that is judged this way.
    const auto took = [&] {
        for (const auto& l : lines)
            if (l.find("took the baked mesh") != std::string::npos) return true;
        return false;
    };
    // Baked without a file, as the measure for every mesh below.
    const auto fresh = NavMesh::Bake(Level());
    const NavPath want = fresh->FindPath({0, 0, -5}, {0, 0, 5});
    const auto expectSameMesh = [&](const NavMesh* mesh, const char* what) {
        ASSERT_NE(mesh, nullptr) << what;
        EXPECT_EQ(mesh->PolygonCount(), fresh->PolygonCount()) << what;
        // Corners are compared exactly, so a mesh read from the file must give the very same path
        // as a fresh bake.
        EXPECT_EQ(mesh->FindPath({0, 0, -5}, {0, 0, 5}).corners, want.corners) << what;
    };
    expectSameMesh(NavMesh::BakeCached(Level(), file).get(), "no file yet: baked");
    EXPECT_FALSE(took());
    lines.clear();
    // The call before this one left the file behind. The returned pointer lives to the end of the
    // statement, long enough for the check.
    expectSameMesh(NavMesh::BakeCached(Level(), file).get(), "from the file");
    EXPECT_TRUE(took());

    NavMeshSource moved = Level();
    // The wall now spans x from -3 to 9, so the shorter way is round its west end and the corners
    // must differ.
    moved.obstacles[0].center.x += 3.0f;  // the level changed
    lines.clear();
    const auto other = NavMesh::BakeCached(moved, file);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(took()) << "baked from other geometry: baked again";
    EXPECT_NE(other->FindPath({0, 0, -5}, {0, 0, 5}).corners, want.corners);
    // The file holds the moved level at this point; baking the first level again makes the bytes
    // read next the reference.
    NavMesh::BakeCached(Level(), file);  // the shipped geometry again

    const std::string whole = ReadBytes(file);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // This copy and the next keep the file's length, so a check of the size alone would not notice
    // them.
    std::string flipped = whole;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    std::string otherKey = whole;
    otherKey[17] = static_cast<char>(otherKey[17] ^ 1);
    for (const Case& c : {Case{"truncated", whole.substr(0, whole.size() - 100)}, Case{"a byte flipped", flipped},
                          Case{"another key", otherKey}, Case{"empty", ""}, Case{"not a mesh", "%%% garbage %%%"}}) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the mesh is asked for.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        lines.clear();
        expectSameMesh(NavMesh::BakeCached(Level(), file).get(), c.what);
        EXPECT_FALSE(took()) << c.what << ": never trusted";
        // Byte for byte the same, which also requires that baking the same geometry gives the same
        // file each time.
        EXPECT_EQ(ReadBytes(file), whole) << c.what << ": written again whole";
    }
    sub.Reset();
}
