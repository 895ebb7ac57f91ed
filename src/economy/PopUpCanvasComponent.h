// Marks the screen-space canvas the floating amount labels show on.
#pragma once

#include "platform/Component.h"

namespace Source::Scripts::Components {

class PopUpCanvasComponent : public platform::Component {};

}  // namespace Source::Scripts::Components
