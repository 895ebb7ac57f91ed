// The runtime game record shared by every system. (Its fields arrive with the game-data work.)
#pragma once

#include "framework/IInjectable.h"

namespace Source::Scripts {

class GameData : public Corvane::IInjectable {};

}  // namespace Source::Scripts
