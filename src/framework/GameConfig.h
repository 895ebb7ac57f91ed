// The framework configuration asset. It has no settings of its own; systems receive it so
// that a scene can swap configurations.
#pragma once

#include "framework/IInjectable.h"

namespace Corvane {

class GameConfig : public IInjectable {};

}  // namespace Corvane
