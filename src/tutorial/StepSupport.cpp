/*
 * Gives the tutorial steps short calls for the game's data, the player's data, the tutorial
 * screen, the movement gate and the camera. Game() and Player() ask Bootstrap anew at each call,
 * so both records must exist before a step runs.
 */
#include "tutorial/StepSupport.h"

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/UIManager.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/SceneObject.h"
#include "tutorial/TutorialUIScreen.h"

namespace Source::Scripts::Tutorial {

using Systems::Event_System::CameraMoveEventData;
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;

namespace steps {

GameData& Game() { return *Corvane::Bootstrap::GameData(); }
PlayerData& Player() { return *Corvane::Bootstrap::PlayerData(); }
UI::TutorialUIScreen* Screen() { return Corvane::UIManager::GetUIScreen<UI::TutorialUIScreen>(); }
// The hold is filed under the one Tutorial holder that all steps share, so a Release() from one
// step also ends a hold taken by another.
void Block() { Game().movementHolds.Hold(MovementHolder::Tutorial); }
void Release() { Game().movementHolds.Free(MovementHolder::Tutorial); }

void CameraMove(platform::SceneNode* target) {
    // The event is a local passed by address, so a listener must not keep the pointer after
    // Publish returns.
    const CameraMoveEventData move(target);
    InteractionEventBus::Publish(InteractionEventType::CameraMove, &move);
}
void CameraBack() { CameraMove(&Game().playerComponent->Node()); }

float DistanceToPlayer(const platform::SceneObject& o) {
    return glm::distance(o.Node().Position(), Game().playerComponent->Node().Position());
}

bool Shown(const platform::SceneObject* o) { return o && o->ActiveInHierarchy(); }

}  // namespace steps

}  // namespace Source::Scripts::Tutorial
