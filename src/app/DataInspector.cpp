/*
 * Turns the two live records into rows of text, one section for each. InspectGameRecords fetches
 * both pointers anew at each call and hands them to PlayerSection and GameSection, which copy the
 * values into strings. The result therefore holds no reference to the records and stays as it was
 * when they change. Both builders accept a null record and answer with a single row in its place.
 */
#include "app/DataInspector.h"

#include <fmt/format.h>

#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"

namespace app {

namespace {

using backend::InspectorRow;
using backend::InspectorSection;

std::string YesNo(bool b) { return b ? "yes" : "no"; }

// Reads the maps as they are: asking the record for a level would create the entry.
template <class Map>
void AddLevels(std::vector<InspectorRow>& rows, const std::string& prefix, const std::optional<Map>& levels) {
    // An unset map gets a row of its own, while a map that is set but empty adds no row at all.
    if (!levels) {
        rows.push_back({prefix, "(none yet)"});
        return;
    }
    // One row for each entry present, named by the prefix, a space and the type's text; a type
    // without an entry is not listed.
    for (const auto& [type, level] : *levels)
        rows.push_back({prefix + " " + Source::Scripts::ToString(type), std::to_string(level)});
}

InspectorSection PlayerSection(const Source::Scripts::PlayerData* p) {
    InspectorSection s{"PlayerData", {}};
    if (!p) {
        s.rows.push_back({"record", "not created yet"});
        return s;
    }
    // An alias of the section's own list: what is pushed here, also through AddLevels, is what the
    // return hands back.
    auto& r = s.rows;
    r.push_back({"dollarsAmount", std::to_string(p->DollarsAmount())});
    r.push_back({"knifeAmount", std::to_string(p->KnifeAmount())});
    r.push_back({"thingsAmount", std::to_string(p->ThingsAmount())});
    r.push_back({"playerRankData.currentRank", std::to_string(p->playerRankData.currentRank)});
    r.push_back({"playerRankData.points", std::to_string(p->playerRankData.points)});
    r.push_back({"cellsUnlocked", std::to_string(p->cellsUnlocked)});
    r.push_back({"vibrationsOn", YesNo(p->vibrationsOn)});
    r.push_back({"soundOn", YesNo(p->soundOn)});
    r.push_back({"musicOn", YesNo(p->musicOn)});
    r.push_back({"canSpawnNewLootInCells", YesNo(p->canSpawnNewLootInCells)});
    r.push_back({"firstLaunch", YesNo(p->firstLaunch)});
    AddLevels(r, "playerUpgrades", p->playerUpgradesData.upgradesDictionary);
    AddLevels(r, "productionUpgrades", p->productionUpgradesData.upgradesDictionary);
    // Unlike the upgrades above, an unset zone or cell map leaves no row. An open zone with 50
    // paid reads "50 $ paid, open".
    if (const auto& zones = p->zoneData.zonesDictionary)
        for (const auto& [type, zone] : *zones)
            r.push_back({"zone " + Source::Scripts::ToString(type),
                         fmt::format("{} $ paid, {}", zone.currentDollars, zone.isUnlocked ? "open" : "locked")});
    if (const auto& cells = p->cellsData.cellsDictionary)
        for (const auto& [type, cell] : *cells)
            r.push_back({"cell " + Source::Scripts::ToString(type),
                         fmt::format("{} $ paid, {}", cell.currentDollars, cell.isUnlocked ? "open" : "locked")});
    return s;
}

InspectorSection GameSection(const Source::Scripts::GameData* g) {
    InspectorSection s{"GameData", {}};
    if (!g) {
        s.rows.push_back({"record", "not created yet"});
        return s;
    }
    auto& r = s.rows;
    // Holds r by reference, so it writes straight into this section; it serves the containers
    // below, of which only the size is shown.
    const auto count = [&r](const char* name, std::size_t n) { r.push_back({name, std::to_string(n)}); };
    r.push_back({"canMove", YesNo(g->CanMove())});
    r.push_back({"countDangerousEnemies", std::to_string(g->countDangerousEnemies)});
    // For the two pointers only null or not null is told; the objects behind them are not read.
    r.push_back({"playerComponent", g->playerComponent ? "set" : "none"});
    r.push_back({"currentPrisonCell", g->currentPrisonCell ? "set" : "none"});
    count("movableEnemies", g->movableEnemies.size());
    count("attackEnemies", g->attackEnemies.size());
    count("interactiveEnemies", g->interactiveEnemies.size());
    count("prisonCells", g->prisonCells.size());
    count("zones", g->zones.size());
    count("shopComponents", g->shopComponents.size());
    count("productionComponents", g->productionComponents.size());
    count("couriers", g->couriers.size());
    count("lootPool", g->lootPool.size());
    // Two decimals, so a modifier of 1.5 reads "1.50" and a difference smaller than that does not
    // show.
    for (const auto& [type, modifier] : g->upgradeModifiers)
        r.push_back({"upgradeModifiers " + Source::Scripts::ToString(type), fmt::format("{:.2f}", modifier)});
    for (const auto& e : g->exchanges)
        r.push_back({"exchange " + Source::Scripts::ToString(e.type), std::to_string(e.count) + " $ each"});
    return s;
}

}  // namespace

// The player section comes first, and both are present even when a record is null.
std::vector<InspectorSection> InspectGameRecords() {
    return {PlayerSection(Corvane::Bootstrap::PlayerData()), GameSection(Corvane::Bootstrap::GameData())};
}

}  // namespace app
