// The persisted player record. (Its fields arrive with the player-record work.)
#pragma once

#include "framework/IInjectable.h"

namespace Source::Scripts {

class PlayerData : public Corvane::IInjectable {};

}  // namespace Source::Scripts
