/*
 * Looks for the clip player from the controller's object upwards on each entry; where none is
 * found, nothing plays.
 */
#include "production/ClipOnStateEnter.h"

#include "platform/SceneObject.h"
#include "platform/animation/AnimationController.h"

namespace Source::Scripts::Components {

void ClipOnStateEnter::OnStateEnter(platform::AnimationController& controller, std::string_view) {
    if (auto* player = controller.Object().GetComponentInParent<platform::ClipPlayer>()) player->Play(anim.name);
}

}  // namespace Source::Scripts::Components
