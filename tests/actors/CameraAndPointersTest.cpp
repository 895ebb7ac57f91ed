/*
 * Checks three things that turn towards something: the camera rig that takes its target from the
 * event bus, a label that copies the camera's facing, and an arrow that points at a node. They
 * share one scene, and the arrow part reuses object B from the camera part.
 */
#include <gtest/gtest.h>

#include "ActorsFixture.h"
#include "actors/ArrowComponent.h"
#include "actors/LookAtCameraComponent.h"
#include "actors/MoveCameraSystem.h"
#include "model/InteractionEventBus.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCameraRig.h"

using namespace Source::Scripts;
using Systems::Event_System::CameraMoveEventData;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;

using CameraAndPointersTest = test::ActorsFixture;

TEST_F(CameraAndPointersTest, TheCameraFollowsTheLastMoveAndLabelsKeepFacingTheViewer) {
    auto& cameraObject = scene.CreateObject("Camera");
    cameraObject.Node().Position({0, 10, -10});
    cameraObject.Node().EulerAngles({45, 0, 0});
    cameraObject.AddComponent<platform::Camera>().IsMain(true);
    auto& rig = cameraObject.AddComponent<platform::FollowCameraRig>();
    auto& system = scene.CreateObject("MoveCamera").AddComponent<Systems::MoveCameraSystem>();
    Inject(system);
    system.OnInit();
    // The system finds the rig by itself in OnInit; the test does not hand it over.
    EXPECT_EQ(system.virtualCamera, &rig);

    auto& a = scene.CreateObject("A");
    auto& b = scene.CreateObject("B");
    const CameraMoveEventData first(&a.Node());
    const CameraMoveEventData second(&b.Node());
    InteractionEventBus::Publish(InteractionEventType::CameraMove, &first);
    // Publishing twice shows that a later move replaces the earlier target.
    InteractionEventBus::Publish(InteractionEventType::CameraMove, &second);
    EXPECT_EQ(rig.Target(), &b.Node());

    auto& enemy = scene.CreateObject("Enemy");
    auto& label = scene.CreateObject("Label", &enemy);
    label.AddComponent<Components::LookAtCameraComponent>();
    // The label is a child of the enemy, so without its own correction it would turn by these yaws
    // too.
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        enemy.Node().EulerAngles({0, yaw, 0});
        Frames(1);
        EXPECT_NEAR(glm::distance(label.Node().Forward(), cameraObject.Node().Forward()), 0.0f, 1e-4f) << yaw;
    }

    auto& arrowObject = scene.CreateObject("Arrow");
    auto& arrow = arrowObject.AddComponent<Components::ArrowComponent>();
    // Seen from the arrow at the origin, B lies straight along -X, hence the expected (-1, 0, 0).
    b.Node().Position({-5, 0, 0});
    arrow.UpdateDirection(b.Node());
    EXPECT_NEAR(glm::distance(arrowObject.Node().Forward(), glm::vec3(-1, 0, 0)), 0.0f, 1e-4f);
}
