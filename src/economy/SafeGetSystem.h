// Walking into the safe pays its balance out as a row of coins flying onto the player. At
// start the safe gets back the balance the player record kept.
#pragma once

#include "framework/GameSystem.h"
#include "platform/Routine.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Systems {

class SafeGetSystem : public Corvane::GameSystem {
public:
    int coinCount = 10;  // coins the balance is paid out in; 0 pays it as one [Limit: >= 0]

    void OnInit() override;
    void GetDollarsToPlayer(platform::SceneNode& other);
    platform::Routine TakeDollarsRoutine();
};

}  // namespace Source::Scripts::Systems
