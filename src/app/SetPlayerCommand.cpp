/*
 * Merges the fields of a JSON request into the live player record, all or nothing. Run has Read
 * and its helpers turn each field into edits, closures that hold values already checked, and the
 * first value they do not accept throws Refused. Only after the whole request has been read do the
 * edits run on the record, followed by the save. A check added later therefore belongs in the
 * reading step, not inside an edit, where a throw would leave the record half changed.
 */
#include "app/SetPlayerCommand.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/StateReport.h"
#include "framework/Bootstrap.h"
#include "model/Enums.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"

namespace app {

namespace {

using nlohmann::json;
using Source::Scripts::PlayerData;

// A type of its own, so that Run answers only refusals as errors and lets other exceptions pass.
// Its text becomes the answer's "error".
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Edit = std::function<void(PlayerData&)>;
using Edits = std::vector<Edit>;

// A whole number within the field's range: the loader's own check of the same field, so a
// record `set` writes is one the next start reads.
int Count(const json& v, const std::string& field, Source::Scripts::FieldRange range = Source::Scripts::SaveLimits::kAmount) {
    // Goes by the JSON type, so 5.0 and "5" are refused as well as 5.5.
    if (!v.is_number_integer()) throw Refused("field '" + field + "' must be a whole number");
    const auto n = Source::Scripts::WholeIn(v, range);
    if (!n)
        throw Refused("field '" + field + "' must be between " + std::to_string(range.lo) + " and " +
                      std::to_string(range.hi));
    return *n;
}

bool Flag(const json& v, const std::string& field) {
    // No conversion: 1, 0 and "true" are refused.
    if (!v.is_boolean()) throw Refused("field '" + field + "' must be true or false");
    return v.get<bool>();
}

// Hands back the reference it was given, so a loop over Record(...).items() walks the request
// itself and no temporary.
const json& Record(const json& v, const std::string& field) {
    if (!v.is_object()) throw Refused("field '" + field + "' must be an object");
    return v;
}

// E appears only in the result, so callers must name it. `kinds` completes the message: a wrong
// zone Foo gives "field 'zones.Foo': 'Foo' is not a zone (MainZone, Business, Yard)".
template <class E>
E Key(const std::string& name, const std::string& field, const char* kinds) {
    E e{};
    if (!Source::Scripts::FromString(name, e)) throw Refused("field '" + field + "': '" + name + "' is not " + kinds);
    return e;
}

// {"MainZone":{"currentDollars":150,"isUnlocked":true}}: each named record, each of its two
// fields optional. `get` finds (or creates) the record in the player's data.
template <class E, class GetRecord>
void Paid(const json& v, const std::string& field, const char* kinds, GetRecord get, Edits& out) {
    for (const auto& [name, record] : Record(v, field).items()) {
        const std::string where = field + "." + name;
        const E key = Key<E>(name, where, kinds);
        // None is a value of CellType but no cell that can be bought. The test is compiled for
        // CellType alone, as E need not have such a value.
        if constexpr (std::is_same_v<E, Source::Scripts::CellType>)
            if (key == Source::Scripts::CellType::None) throw Refused("field '" + where + "': 'None' is not " + kinds);
        // An empty object queues no edit, so `get` is not called for it and the record stays as it
        // was.
        for (const auto& [part, value] : Record(record, where).items()) {
            const std::string at = where + "." + part;
            if (part == "currentDollars") {
                const int n = Count(value, at);
                // Everything is captured by value, as the edit runs after this loop and its
                // variables are gone.
                out.push_back([get, key, n](PlayerData& p) { get(p, key).currentDollars = n; });
            } else if (part == "isUnlocked") {
                const bool b = Flag(value, at);
                out.push_back([get, key, b](PlayerData& p) { get(p, key).isUnlocked = b; });
            } else {
                throw Refused("unknown field '" + at + "'");
            }
        }
    }
}

// {"Weapon":2}: levels by upgrade name, each within its table (top(type) is its last level).
template <class E, class Levels, class Top>
void LevelsOf(const json& v, const std::string& field, const std::string& kinds, Levels levels, Top top, Edits& out) {
    for (const auto& [name, value] : Record(v, field).items()) {
        const std::string where = field + "." + name;
        const E key = Key<E>(name, where, kinds.c_str());
        // The upper bound differs by upgrade: with a top of 5, 0 to 5 pass and 6 is refused. `top`
        // is called here and not kept in the edit, so callers may let it capture the tables by
        // reference.
        const int n = Count(value, where, {0, top(key)});
        out.push_back([levels, key, n](PlayerData& p) { levels(p).SetLevel(key, n); });
    }
}

template <class Set>
void CountField(const json& v, const std::string& field, Set set, Edits& out,
                Source::Scripts::FieldRange range = Source::Scripts::SaveLimits::kAmount) {
    // The check happens now and the write later: for {"dollars":250} the edit carries the plain
    // 250.
    const int n = Count(v, field, range);
    out.push_back([set, n](PlayerData& p) { set(p, n); });
}

template <class Set>
void FlagField(const json& v, const std::string& field, Set set, Edits& out) {
    const bool b = Flag(v, field);
    out.push_back([set, b](PlayerData& p) { set(p, b); });
}

// Reads one field of the request into edits; throws for anything it does not know.
void Read(const std::string& field, const json& v, const content::ConfigTables& tables,
          const Source::Scripts::SaveLimits& limits, Edits& out) {
    using namespace Source::Scripts;
    // Each branch returns, so only an unknown name reaches the throw at the end. The three amounts
    // go through the record's setters, while the rank, the points and the flags are written to
    // their fields directly.
    if (field == "dollars") return CountField(v, field, [](PlayerData& p, int n) { p.DollarsAmount(n); }, out);
    if (field == "knives") return CountField(v, field, [](PlayerData& p, int n) { p.KnifeAmount(n); }, out);
    if (field == "things") return CountField(v, field, [](PlayerData& p, int n) { p.ThingsAmount(n); }, out);
    // The highest rank comes from the limits built from the loaded tables; points and
    // cellsUnlocked have fixed ranges.
    if (field == "rank")
        return CountField(v, field, [](PlayerData& p, int n) { p.playerRankData.currentRank = n; }, out,
                          limits.Rank());
    if (field == "points")
        return CountField(v, field, [](PlayerData& p, int n) { p.playerRankData.points = n; }, out,
                          SaveLimits::kPoints);
    if (field == "cellsUnlocked")
        return CountField(v, field, [](PlayerData& p, int n) { p.cellsUnlocked = n; }, out,
                          SaveLimits::kCellsUnlocked);
    if (field == "firstLaunch") return FlagField(v, field, [](PlayerData& p, bool b) { p.firstLaunch = b; }, out);
    if (field == "vibrationsOn") return FlagField(v, field, [](PlayerData& p, bool b) { p.vibrationsOn = b; }, out);
    if (field == "canSpawnNewLootInCells")
        return FlagField(v, field, [](PlayerData& p, bool b) { p.canSpawnNewLootInCells = b; }, out);
    // The lambda must return a reference: with a copy, Paid's edits would change a temporary and
    // be lost.
    if (field == "zones")
        return Paid<ZoneType>(v, field, "a zone (MainZone, Business, Yard)",
                              [](PlayerData& p, ZoneType t) -> Zone& { return p.zoneData.GetZone(t); }, out);
    if (field == "cells")
        return Paid<CellType>(v, field, "a cell to buy (Cell1, Cell2, Cell3, Cell4)",
                              [](PlayerData& p, CellType t) -> Cell& { return p.cellsData.GetCell(t); }, out);
    if (field == "playerUpgrades")
        return LevelsOf<PlayerUpgradeType>(
            v, field, "a player upgrade (" + PlayerUpgradeNames() + ")",
            [](PlayerData& p) -> PlayerUpgradesData& { return p.playerUpgradesData; },
            [&tables](PlayerUpgradeType t) { return tables.playerUpgrades.Get(t).MaxLevel(); }, out);
    if (field == "productionUpgrades")
        return LevelsOf<ProductionUpgradeType>(
            v, field, "a production upgrade (" + ProductionUpgradeNames() + ")",
            [](PlayerData& p) -> ProductionUpgradesData& { return p.productionUpgradesData; },
            [&tables](ProductionUpgradeType t) { return tables.productionUpgrades.GetMaxLevel(t); },
            out);
    throw Refused("unknown field '" + field + "'");
}

}  // namespace

json SetPlayerCommand::Run(const json& request) {
    try {
        // find gives end() on a request that is not an object too, so an array is answered as a
        // missing 'player'.
        const auto it = request.find("player");
        if (it == request.end()) throw Refused("missing field 'player'");
        if (!it->is_object()) throw Refused("field 'player' must be an object");
        PlayerData* player = Corvane::Bootstrap::PlayerData();
        if (!player) throw Refused("there is no player record");
        Edits edits;
        const Source::Scripts::SaveLimits limits = session_->Tables().SaveLimits();
        // Nothing here touches the record, so a Refused from the last field still leaves it
        // unchanged.
        for (const auto& [field, value] : it->items()) Read(field, value, session_->Tables(), limits, edits);
        // The edits run in the order of the JSON object's keys, which nlohmann::json sorts by
        // name: "dollars" comes before "rank" however they were sent. An empty 'player' makes no
        // edits but is still saved and answered with the record.
        for (const Edit& edit : edits) edit(*player);
        Corvane::Bootstrap::SaveGame();
        return {{"ok", true}, {"player", PlayerReport(*player)}};
    } catch (const Refused& e) {
        return {{"ok", false}, {"error", e.what()}};
    }
}

}  // namespace app
