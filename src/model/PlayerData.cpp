/*
 * Changes the player record in memory. A raised upgrade level is reported as a named event, zone,
 * cell and line records come into being when first asked for, and an amount written by loot type
 * goes through the header's setters to Write.
 */
#include "model/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/Bootstrap.h"
#include "framework/SessionContext.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"

namespace Source::Scripts {

namespace {
std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void ProductionUpgradesData::AddLevel(ProductionUpgradeType type) {
    // The increment comes first, so the event carries the new level: a first purchase goes from 0
    // to 1 and ends in "_1".
    const int level = ++Entry(type);
    GameData::Event("buy_" + Lower(ToString(type)) + "_" + std::to_string(level));
}

void PlayerUpgradesData::AddLevel(PlayerUpgradeType type) {
    const int level = ++Entry(type);
    GameData::Event("upgrade_character_" + Lower(ToString(type)) + "_N" + std::to_string(level));
}

// Even a plain look creates the entry, which the next save then contains.
Zone& ZoneData::GetZone(ZoneType type) {
    if (!zonesDictionary) zonesDictionary.emplace();
    return (*zonesDictionary)[type];
}

Cell& CellsData::GetCell(CellType type) {
    if (!cellsDictionary) cellsDictionary.emplace();
    return (*cellsDictionary)[type];
}

ProductionLine& ProductionLinesData::GetLine(int index) {
    if (!linesDictionary) linesDictionary.emplace();
    return (*linesDictionary)[index];
}

int PlayerData::GetAmount(LootType type) const {
    switch (type) {
        case LootType::Knife: return knifeAmount;
        case LootType::Things: return thingsAmount;
        default: return dollarsAmount;
    }
}

void PlayerData::SetAmount(LootType type, int amount) {
    switch (type) {
        case LootType::Knife: KnifeAmount(amount); break;
        case LootType::Things: ThingsAmount(amount); break;
        default: DollarsAmount(amount); break;
    }
}

void PlayerData::Write(int& field, LootType type, int value) {
    using namespace Systems::Event_System;
    field = value;
    // A record edited with no game running (a save put together by a tool) has no one to tell.
    if (!Corvane::SessionContext::Find()) return;
    // The event carries the new total, not the change: going from 5 to 8 publishes 8.
    const LootEventData data(type, value);
    InteractionEventBus::Publish(InteractionEventType::Loot, &data);
    Corvane::Bootstrap::SaveGame();
}

}  // namespace Source::Scripts
