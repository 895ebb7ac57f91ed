/*
 * Each frame rewrites the text from the safe's current balance, so a changed balance needs no
 * event to reach the label; the text is emptied while the player is farther off than showWithin or
 * not yet known to the game data.
 */
#include "economy/SafeBalanceLabel.h"

#include <glm/glm.hpp>
#include <string>

#include "actors/PlayerComponent.h"
#include "economy/SafeComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "platform/CloneMap.h"
#include "platform/ui/UIText.h"

namespace Source::Scripts::Components {

void SafeBalanceLabel::LateUpdate() {
    if (!safe || !text) return;
    const GameData* game = Corvane::Bootstrap::GameData();
    const PlayerComponent* player = game ? game->playerComponent : nullptr;
    const bool near = player && glm::distance(player->Node().Position(), safe->Node().Position()) <= showWithin;
    text->Text(near ? "$" + std::to_string(safe->balance) : std::string());
}

void SafeBalanceLabel::RemapReferences(const platform::CloneMap& map) {
    map.Remap(safe);
    map.Remap(text);
}

}  // namespace Source::Scripts::Components
