/*
 * Applies the saved upgrade levels to the running game. At start it clamps the levels to their
 * tables, handles the first launch, then works out a modifier for each player upgrade, stores it
 * in the game record and sets it on the character. Afterwards each PlayerUpgrade event repeats the
 * last part for the one type it names.
 */
#include "model/systems/SetPlayerConfigSystem.h"

#include <limits>
#include <string>

#include "actors/PlayerComponent.h"
#include "actors/ViewPlayerUpgradesComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Log.h"

namespace Source::Scripts::Systems {

namespace {

template <class E>
void Clamp(UpgradeLevels<E>& levels, E type, int top) {
    if (!levels.upgradesDictionary || !levels.upgradesDictionary->count(type)) return;  // never bought
    // Read before ClampLevel overwrites it, so the log can show both values.
    const int saved = levels.upgradesDictionary->at(type);
    if (levels.ClampLevel(type, top))
        platform::DebugLog().Write("SAVE", "the saved " + ToString(type) + " level " + std::to_string(saved) +
                                               " is outside its table: it counts as " +
                                               std::to_string(levels.upgradesDictionary->at(type)));
}
}  // namespace

void SetPlayerConfigSystem::InjectFields(const Corvane::Injector& in) {
    GameSystem::InjectFields(in);
    in(upgradesConfig);
    in(productionUpgradesConfig);
}

void SetPlayerConfigSystem::ClampSavedLevels() {
    for (PlayerUpgradeType type : kPlayerUpgradeTypes) Clamp(player->playerUpgradesData, type, upgradesConfig->Get(type).MaxLevel());
    for (ProductionUpgradeType type : kProductionUpgradeTypes) {
        // Without a production config the top is unlimited, so only a negative level changes, to
        // 0. The player config has no such fallback and must be present.
        const int top = productionUpgradesConfig ? productionUpgradesConfig->GetMaxLevel(type)
                                                 : std::numeric_limits<int>::max();
        Clamp(player->productionUpgradesData, type, top);
    }
}

void SetPlayerConfigSystem::OnInit() {
    using namespace Event_System;
    // Must come before the loop below, which looks up modifiers by these levels.
    ClampSavedLevels();
    if (player->firstLaunch) {
        GameData::Event("first_game_launch");
        // Cleared before saving; otherwise the stored record would still say first launch and the
        // event would repeat at the next start.
        player->firstLaunch = false;
        Corvane::Bootstrap::SaveGame();
    }
    for (PlayerUpgradeType type : kPlayerUpgradeTypes) {
        // GetLevel creates missing entries, so from here on each player upgrade has one, at level
        // 0 if never bought.
        const int level = player->playerUpgradesData.GetLevel(type);
        game->upgradeModifiers.insert_or_assign(type, upgradesConfig->GetModifier(type, level));
        SetToPlayer(type);
    }
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::PlayerUpgrade, this, &SetPlayerConfigSystem::OnPlayerUpgrade);
}

void SetPlayerConfigSystem::OnPlayerUpgrade(const Event_System::IEventData* data) {
    const auto* upgrade = dynamic_cast<const Event_System::PlayerUpgradeEventData*>(data);
    // Null or another kind of event data is ignored.
    if (!upgrade) return;
    UpdateModifier(upgrade->Type());
    SetToPlayer(upgrade->Type());
}

void SetPlayerConfigSystem::UpdateModifier(PlayerUpgradeType type) {
    // The level comes from the record, not the event, so a buyer must raise it before publishing.
    game->upgradeModifiers[type] = upgradesConfig->GetModifier(type, player->playerUpgradesData.GetLevel(type));
}

void SetPlayerConfigSystem::SetToPlayer(PlayerUpgradeType type) {
    Components::PlayerComponent* character = game->playerComponent;
    if (!character) return;
    switch (type) {
        case PlayerUpgradeType::Health:
            // The cast drops any fraction: 12.7 would set 12.
            character->SetHealth(static_cast<int>(game->upgradeModifiers[PlayerUpgradeType::Health]));
            break;
        case PlayerUpgradeType::Weapon:
            if (Components::ViewPlayerUpgradesComponent* view = character->ViewPlayerUpgradesComponent())
                view->SetView(player->playerUpgradesData.GetLevel(PlayerUpgradeType::Weapon));
            break;
        // Nothing is pushed to the character for speed; only the stored modifier changes.
        case PlayerUpgradeType::Speed: break;
    }
}

}  // namespace Source::Scripts::Systems
