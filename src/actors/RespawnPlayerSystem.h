// A defeated character fades out, reappears at the respawn place with full health, fades
// back in and pays a fine.
#pragma once

#include <glm/vec3.hpp>

#include "actors/RespawnUIScreen.h"
#include "framework/GameSystemWithScreen.h"

namespace Source::Scripts::Systems {

class RespawnPlayerSystem : public Corvane::GameSystemWithScreen<UI::RespawnUIScreen> {
public:
    int finePercent = 10;  // the fine is the balance divided by this [Limit: > 0]
    glm::vec3 respawnPos{0.0f};

    void OnInit() override;
    void PlayerRespawn();

private:
    // The respawn screen's three moments: faded out, back at the start, faded in.
    void StartCallback();
    void MiddleCallback();
    void EndCallback();
    // Hits landing during the fade ask again; one respawn (and one fine) per defeat.
    bool respawning_ = false;
};

}  // namespace Source::Scripts::Systems
