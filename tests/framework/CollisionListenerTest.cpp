/*
 * Covers two pieces that link the platform to the framework. The first test moves a player's
 * trigger box onto a shop's and away again, and reads from a log which events the listener raised,
 * in what order and with whose node. The second changes the screen size under a camera installer
 * and checks the fitted field of view and the lines it logs. Both drive an engine of their own,
 * without the shared fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/CameraInstaller.h"
#include "framework/CollisionListener.h"
#include "framework/CollisionListener2D.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

using namespace Corvane;

TEST(CollisionListener, RaisesTriggerEventsWithTheOtherObjectsNodeToEveryListenerInOrder) {
    // Declared before the engine and so destroyed after it: the handles last as long as the
    // listener they are subscribed to.
    platform::Subscriptions held;
    platform::PhysicsWorld world;
    platform::Engine engine;
    engine.AddService(world);
    platform::Scene& scene = engine.GetScene();
    auto& shop = scene.CreateObject("Shop");
    shop.AddComponent<platform::BoxCollider>(glm::vec3(2, 2, 2), true);
    auto& player = scene.CreateObject("Player");
    // At a distance of 10 the boxes do not touch, so the first run logs nothing and the enter
    // events come from the move to the origin.
    player.Node().Position({10, 0, 0});
    player.AddComponent<platform::PhysicsBody>(true);
    player.AddComponent<platform::BoxCollider>(glm::vec3(1, 1, 1), true);
    auto& listener = player.AddComponent<CollisionListener>();
    std::vector<std::string> log;
    held += listener.TriggerEnterEvent.Subscribe([&](platform::SceneNode& n) { log.push_back("a enter " + n.Object().Name()); });
    held += listener.TriggerEnterEvent.Subscribe([&](platform::SceneNode& n) { log.push_back("b enter " + n.Object().Name()); });
    held += listener.TriggerExitEvent.Subscribe([&](platform::SceneNode& n) { log.push_back("exit " + n.Object().Name()); });

    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
    };
    run(2);
    player.Node().Position({0, 0, 0});
    run(2);
    player.Node().Position({10, 0, 0});
    run(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter Shop", "b enter Shop", "exit Shop"}));

    // A copy of the listener keeps none of the original's subscribers.
    auto& copy = scene.Clone(player, nullptr);
    EXPECT_FALSE(copy.GetComponent<CollisionListener>()->TriggerEnterEvent.HasListeners());

    // The 2D listener can sit on an object; with no 2D physics nothing ever raises it.
    auto& flat = player.AddComponent<CollisionListener2D>();
    held += flat.TriggetExitEvent2D.Subscribe([&](platform::SceneNode&) { log.push_back("2d"); });
    player.Node().Position({0, 0, 0});
    run(2);
    // Only the 2d entries are counted, because moving the player back onto the shop also makes the
    // 3D listener log its enter events again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "2d"), 0);
}

TEST(CameraInstaller, KeepsTheDesignWidthOnNarrowScreensItsHeightOnWideOnesAndLogsWhatItDoes) {
    platform::Engine engine;
    platform::Screen screen;
    engine.AddService(screen);
    auto& o = engine.GetScene().CreateObject("Camera");
    auto& camera = o.AddComponent<platform::Camera>();
    camera.FieldOfView(60.0f);
    auto& installer = o.AddComponent<CameraInstaller>();
    installer.allCameras = true;
    std::vector<std::string> log;
    // The line arrives as a view, so it is copied into a string that can be compared after the
    // call.
    auto h = platform::DebugLog().LineWritten.Subscribe([&](std::string_view l) { log.emplace_back(l); });

    installer.Process();  // scaleFOV off: nothing happens, nothing is logged
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 60.0f);
    EXPECT_TRUE(log.empty());
    installer.Resize();
    EXPECT_EQ(log, (std::vector<std::string>{"Resize is disabled in Installer's settings"}));

    installer.scaleFOV = true;
    log.clear();
    installer.Process();  // the screen has the design shape: unchanged
    EXPECT_NEAR(camera.FieldOfView(), 60.0f, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"Current screen size is 1080x1920. Aspect ratio is 0.5625"}));

    screen.Size({540, 1440});  // narrower than the design: a wider vertical view
    installer.Resize();
    installer.Resize();  // refitting starts from the recorded value each time
    // The design's shape is 1080 / 1920 = 0.5625 and the screen's is 540 / 1440 = 0.375. Had the
    // second Resize started from the already widened view, the camera would be past this value.
    const float expected = CameraInstaller::FittedValue(60.0f, 0.5625f, 0.375f);
    EXPECT_NEAR(camera.FieldOfView(), expected, 1e-4f);
    EXPECT_GT(expected, 60.0f);

    // A range is given because only the direction of the fit matters here. 540x960 has the
    // design's shape and stays at 60 degrees, as do the three wider sizes. 480x1040 is narrower,
    // at about 0.46; by plain geometry, keeping the design's width there takes about 70 degrees,
    // which lies inside 60.5 to 75.
    struct Shape {
        glm::ivec2 size;
        float minFov, maxFov;  // the fitted vertical view [degrees]
    };
    // Portrait phones keep the design's width; landscape and wide windows keep its height, so
    // they never zoom into a strip.
    for (const Shape& s : {Shape{{540, 960}, 59.99f, 60.01f}, Shape{{480, 1040}, 60.5f, 75.0f},
                           Shape{{960, 540}, 59.99f, 60.01f}, Shape{{1920, 600}, 59.99f, 60.01f},
                           Shape{{1000, 1000}, 59.99f, 60.01f}}) {
        screen.Size(s.size);
        installer.Resize();
        EXPECT_GE(camera.FieldOfView(), s.minFov) << s.size.x << "x" << s.size.y;
        EXPECT_LE(camera.FieldOfView(), s.maxFov) << s.size.x << "x" << s.size.y;
    }

    log.clear();
    // With allCameras set, the installer has already taken this camera up, so adding it by hand is
    // answered with a log line. The log is cleared first because the resizes above may have
    // written to it.
    installer.AddCamera(&camera, true);
    EXPECT_EQ(log, (std::vector<std::string>{"Camera was already added"}));
    h.Reset();
}
