/*
 * Offers the three shared fields to injection and finds a system's callback set from the object's
 * dynamic type.
 */
#include "framework/GameSystem.h"

#include "model/GameData.h"
#include "model/PlayerData.h"

namespace Corvane {

void GameSystem::InjectFields(const Injector& in) {
    in(player);
    in(config);
    in(game);
}

SystemCallbacks CallbacksOf(const IGameSystem& system) {
    const auto* s = dynamic_cast<const GameSystem*>(&system);
    return s ? s->Callbacks() : kAllSystemCallbacks;
}

}  // namespace Corvane
