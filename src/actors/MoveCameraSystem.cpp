/*
 * Looks up the scene's first follow rig once at start-up and retargets it on CameraMove events;
 * without a rig they change nothing.
 */
#include "actors/MoveCameraSystem.h"

#include "model/InteractionEventBus.h"
#include "platform/Scene.h"
#include "platform/render/FollowCameraRig.h"

namespace Source::Scripts::Systems {

using Event_System::CameraMoveEventData;
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;

void MoveCameraSystem::OnInit() {
    virtualCamera = GetScene().FindFirst<platform::FollowCameraRig>();
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::CameraMove, [this](const Event_System::IEventData* e) {
        // The bus passes the base event type, so null or data of another kind fails the cast and
        // is ignored.
        if (const auto* move = dynamic_cast<const CameraMoveEventData*>(e)) MoveCamera(move->Target());
    });
}

void MoveCameraSystem::MoveCamera(platform::SceneNode* target) {
    if (virtualCamera) virtualCamera->Target(target);
}

}  // namespace Source::Scripts::Systems
