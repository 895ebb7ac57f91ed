/*
 * Checks how a camera maps world points to pixels, which camera counts as the main one, and how a
 * follow rig places its camera. Projection tests add cameras at known places and compare pixel x,
 * pixel y and depth with values worked out by hand. The lookup tests switch objects on and off and
 * expect scene order to decide, without a walk of the scene. The last test uses SnapToTarget to
 * place the rig at once, so it runs no frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRigService.h"
#include "platform/render/FollowCameraRig.h"
#include "platform/render/Screen.h"

using namespace platform;

namespace {

// Angles are in degrees, as x, y, z. The scene owns the camera, so the reference is good only
// while its object lives.
Camera& AddCamera(Engine& engine, glm::vec3 at, glm::vec3 euler, const char* name = "cam") {
    SceneObject& o = engine.GetScene().CreateObject(name);
    o.Node().Position(at);
    o.Node().EulerAngles(euler);
    return o.AddComponent<Camera>();
}

void ExpectNear(glm::vec3 got, glm::vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.05f) << what;
    EXPECT_NEAR(got.y, want.y, 0.05f) << what;
    // Depth is in world units while x and y are pixels, hence the much tighter tolerance.
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

}  // namespace

TEST(Camera, ProjectsWorldPointsToPixelsFromTheBottomLeftForKnownPlacements) {
    Engine engine;
    // Half of the 60 degree view. At depth 10 the top edge lies 10 * tan 30 = 5.77 up, and the
    // side edge 5.77 * 0.5625 = 3.25 across. The engine has no Screen service here, and the
    // expected pixels are those of a 1080 by 1920 picture.
    const float t30 = std::tan(glm::radians(30.0f));
    const float aspect = 1080.0f / 1920.0f;
    struct Case {
        const char* what;
        glm::vec3 at, euler, point, pixel;
    };
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {540, 960, 10}},
        {"the top edge of a 60 degree view",
         {0, 0, 0},
         {0, 0, 0},
         {0, 10 * t30, 10},
         {540, 1920, 10}},
        {"the right edge follows the aspect",
         {0, 0, 0},
         {0, 0, 0},
         {10 * t30 * aspect, 0, 10},
         {1080, 960, 10}},
        {"moved back, the same view", {0, 0, -5}, {0, 0, 0}, {0, 0, 5}, {540, 960, 10}},
        {"turned east, its right is south",
         {0, 0, 0},
         {0, 90, 0},
         {10, 0, -10 * t30 * aspect},
         {1080, 960, 10}},
        {"looking down, north is up", {0, 10, 0}, {90, 0, 0}, {0, 0, 10 * t30}, {540, 1920, 10}},
    };
    for (const Case& c : cases) {
        // Cameras from earlier cases stay in the scene; that does no harm, as the projection is
        // asked of this camera directly.
        Camera& cam = AddCamera(engine, c.at, c.euler);
        ExpectNear(cam.WorldToScreenPoint(c.point), c.pixel, c.what);
    }
}

TEST(Camera, OrthographicProjectionIgnoresDepthAndUsesItsHalfHeight) {
    Engine engine;
    Camera& cam = AddCamera(engine, {0, 0, -10}, {0, 0, 0});
    cam.Orthographic(true);
    // Half the height of the view: y = 5 lands on the top edge at either depth, and y = -2.5 goes
    // half of the way down from the centre, 960 - 480 = 480.
    cam.OrthographicSize(5.0f);
    ExpectNear(cam.WorldToScreenPoint({0, 5, 0}), {540, 1920, 10}, "near");
    ExpectNear(cam.WorldToScreenPoint({0, 5, 90}), {540, 1920, 100}, "far");
    ExpectNear(cam.WorldToScreenPoint({0, -2.5f, 0}), {540, 480, 10}, "below");
}

TEST(Camera, UsesTheEnginesScreenAndReportsPointsBehindItWithNegativeDepth) {
    Engine engine;
    Screen screen;
    screen.Size({540, 960});
    engine.AddService(screen);
    Camera& cam = AddCamera(engine, {0, 0, 0}, {0, 0, 0});
    ExpectNear(cam.WorldToScreenPoint({0, 0, 3}), {270, 480, 3}, "half-size window");
    // A point behind still gives a result, so a caller has to look at the sign of z before using
    // the pixel.
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -3}).z, 0.0f);
    // Sizes of zero or less are raised to 1 on each axis.
    screen.Size({0, -4});
    EXPECT_EQ(screen.Size(), glm::ivec2(1, 1));
}

TEST(Camera, MainIsTheFirstShownCameraMarkedMain) {
    Engine engine;
    EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
    // First in the scene but not marked, while the next camera is marked but will be inactive. The
    // third is therefore the first to meet both conditions.
    Camera& ui = AddCamera(engine, {}, {}, "ui");
    Camera& off = AddCamera(engine, {}, {}, "off");
    Camera& game = AddCamera(engine, {}, {}, "game");
    off.IsMain(true);
    game.IsMain(true);
    off.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine.GetScene()), &game);
    // With the last candidate disabled the answer is null, not some unmarked camera.
    game.Enabled(false);
    EXPECT_EQ(Camera::Main(engine.GetScene()), nullptr);
    (void)ui;
}

TEST(Camera, MainAndTheRigsAreFoundWithoutWalkingTheSceneAndKeepSceneOrder) {
    Engine engine;
    // Rigs are moved by this service during a frame, so it must be registered before engine.Frame
    // can make one follow.
    CameraRigService rigs(engine);
    engine.AddService(rigs);
    Scene& scene = engine.GetScene();
    for (int i = 0; i < 50; ++i) scene.CreateObject("prop");
    Camera& early = AddCamera(engine, {}, {}, "early");
    Camera& late = AddCamera(engine, {}, {}, "late");
    early.IsMain(true);
    late.IsMain(true);
    late.Object().SiblingIndex(0);  // listed second, first in scene order
    SceneObject& target = scene.CreateObject("target");
    target.Node().Position({4, 0, 0});
    auto& rig = late.Object().AddComponent<FollowCameraRig>();
    rig.Target(&target.Node());
    // No damping puts the rig at its target within one frame, so the position can be compared
    // exactly.
    rig.Damping(0.0f);
    // Taken after the setup, so walks made while building the scene do not count.
    const std::uint64_t walks = scene.WalkCount();
    EXPECT_EQ(Camera::Main(scene), &late);
    late.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &early);
    late.Object().SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &late) << "back in its place, not at the end of the list";
    engine.Frame(1.0f / 60);
    EXPECT_EQ(scene.WalkCount(), walks) << "no walk of the scene in a frame or a lookup";
    EXPECT_FLOAT_EQ(late.Node().Position().x, 4.0f + rig.Offset().x) << "the rig followed";
    late.Object().SetActive(false);
    // The target moves on to x = 9 while the rig is off; a rig still at work would follow it
    // there.
    target.Node().Position({9, 0, 0});
    engine.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(late.Node().Position().x, 4.0f + rig.Offset().x) << "an inactive rig stays";
}

TEST(FollowCameraRig, KeepsTheViewsBottomEdgeOnTheGroundSoNoBandOfWallShowsBelowThePlayer) {
    struct Case {
        float playerZ;   // the south wall runs along z = -22, 3 m high
        float fov;       // the fitted vertical view [degrees]
        bool moved;      // whether the rig had to stop short of its offset
    };
    // The rig looks 50 degrees down, so a 50 degree view has its lower edge at 75 degrees. With
    // the player at z = -18 the free camera is at -28, 14 m up, and that edge drops to the wall's
    // 3 m height at -28 + 11 / tan 75, about -25. That is south of the wall at -22, so the rig
    // must stop short. With the player at 0 the edge is at about -7 and nothing changes.
    for (const Case& c : {Case{-18.0f, 50.0f, true}, Case{-18.0f, 70.0f, true}, Case{0.0f, 50.0f, false},
                          Case{-21.0f, 50.0f, true}}) {
        Engine engine;
        Camera& camera = AddCamera(engine, {0, 14, -28}, {50, 0, 0});
        camera.FieldOfView(c.fov);
        SceneObject& player = engine.GetScene().CreateObject("player");
        player.Node().Position({0, 0, c.playerZ});
        auto& rig = camera.Object().AddComponent<FollowCameraRig>();
        rig.Offset({0, 14, -10});
        rig.Damping(0.0f);
        rig.Target(&player.Node());
        // The south-west and north-east corners as x and z, then the height of the wall.
        rig.Ground({-14, -22}, {14, 36}, 3.0f);
        rig.SnapToTarget();
        // Where the camera would be if the ground did not hold it back.
        const glm::vec3 free = player.Node().Position() + rig.Offset();
        EXPECT_EQ(glm::distance(camera.Node().Position(), free) > 1e-3f, c.moved) << c.playerZ << " " << c.fov;
        const glm::ivec2 screen{540, 960};
        // The wall's top at the south edge is at or under the bottom of the picture.
        EXPECT_LE(camera.WorldToScreenPoint({0, 3, -22}, screen).y, 1.0f) << c.playerZ << " " << c.fov;
        // The player stays in the picture.
        const glm::vec3 seen = camera.WorldToScreenPoint(player.Node().Position(), screen);
        EXPECT_GT(seen.y, 0.0f) << c.playerZ;
        EXPECT_LT(seen.y, 960.0f) << c.playerZ;
    }
}
