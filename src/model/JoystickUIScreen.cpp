/*
 * Remaps the joystick pointer together with the references the base screen holds.
 */
#include "model/JoystickUIScreen.h"

#include "platform/CloneMap.h"
#include "platform/ui/Joystick.h"

namespace Source::Scripts::UI {

void JoystickUIScreen::RemapReferences(const platform::CloneMap& map) {
    UIScreen::RemapReferences(map);
    map.Remap(Joystick);
}

}  // namespace Source::Scripts::UI
