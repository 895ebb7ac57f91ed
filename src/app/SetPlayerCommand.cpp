#include "app/SetPlayerCommand.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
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

namespace app {

namespace {

using nlohmann::json;
using Source::Scripts::PlayerData;

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Edit = std::function<void(PlayerData&)>;
using Edits = std::vector<Edit>;

int Count(const json& v, const std::string& field) {
    if (!v.is_number_integer()) throw Refused("field '" + field + "' must be a whole number");
    constexpr auto kTop = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max());
    const bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(kTop)
                                                : v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= kTop;
    if (!inRange) throw Refused("field '" + field + "' must be between 0 and 2147483647");
    return v.get<int>();
}

bool Flag(const json& v, const std::string& field) {
    if (!v.is_boolean()) throw Refused("field '" + field + "' must be true or false");
    return v.get<bool>();
}

const json& Record(const json& v, const std::string& field) {
    if (!v.is_object()) throw Refused("field '" + field + "' must be an object");
    return v;
}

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
        if constexpr (std::is_same_v<E, Source::Scripts::CellType>)
            if (key == Source::Scripts::CellType::None) throw Refused("field '" + where + "': 'None' is not " + kinds);
        for (const auto& [part, value] : Record(record, where).items()) {
            const std::string at = where + "." + part;
            if (part == "currentDollars") {
                const int n = Count(value, at);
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
void LevelsOf(const json& v, const std::string& field, const char* kinds, Levels levels, Top top, Edits& out) {
    for (const auto& [name, value] : Record(v, field).items()) {
        const std::string where = field + "." + name;
        const E key = Key<E>(name, where, kinds);
        const int n = Count(value, where);
        if (n > top(key)) throw Refused("field '" + where + "' must be between 0 and " + std::to_string(top(key)));
        out.push_back([levels, key, n](PlayerData& p) { levels(p).SetLevel(key, n); });
    }
}

template <class Set>
void CountField(const json& v, const std::string& field, Set set, Edits& out) {
    const int n = Count(v, field);
    out.push_back([set, n](PlayerData& p) { set(p, n); });
}

template <class Set>
void FlagField(const json& v, const std::string& field, Set set, Edits& out) {
    const bool b = Flag(v, field);
    out.push_back([set, b](PlayerData& p) { set(p, b); });
}

// Reads one field of the request into edits; throws for anything it does not know.
void Read(const std::string& field, const json& v, const content::ConfigTables& tables, Edits& out) {
    using namespace Source::Scripts;
    if (field == "dollars") return CountField(v, field, [](PlayerData& p, int n) { p.DollarsAmount(n); }, out);
    if (field == "knives") return CountField(v, field, [](PlayerData& p, int n) { p.KnifeAmount(n); }, out);
    if (field == "things") return CountField(v, field, [](PlayerData& p, int n) { p.ThingsAmount(n); }, out);
    if (field == "rank") return CountField(v, field, [](PlayerData& p, int n) { p.playerRankData.currentRank = n; }, out);
    if (field == "points") return CountField(v, field, [](PlayerData& p, int n) { p.playerRankData.points = n; }, out);
    if (field == "cellsUnlocked") return CountField(v, field, [](PlayerData& p, int n) { p.cellsUnlocked = n; }, out);
    if (field == "firstLaunch") return FlagField(v, field, [](PlayerData& p, bool b) { p.firstLaunch = b; }, out);
    if (field == "vibrationsOn") return FlagField(v, field, [](PlayerData& p, bool b) { p.vibrationsOn = b; }, out);
    if (field == "canSpawnNewLootInCells")
        return FlagField(v, field, [](PlayerData& p, bool b) { p.canSpawnNewLootInCells = b; }, out);
    if (field == "zones")
        return Paid<ZoneType>(v, field, "a zone (MainZone, Business, Yard)",
                              [](PlayerData& p, ZoneType t) -> Zone& { return p.zoneData.GetZone(t); }, out);
    if (field == "cells")
        return Paid<CellType>(v, field, "a cell to buy (Cell1, Cell2, Cell3, Cell4)",
                              [](PlayerData& p, CellType t) -> Cell& { return p.cellsData.GetCell(t); }, out);
    if (field == "playerUpgrades")
        return LevelsOf<PlayerUpgradeType>(
            v, field, "a player upgrade (Weapon, Speed, Health)",
            [](PlayerData& p) -> PlayerUpgradesData& { return p.playerUpgradesData; },
            [&tables](PlayerUpgradeType t) { return tables.playerUpgrades.Get(t).MaxLevel(); }, out);
    if (field == "productionUpgrades")
        return LevelsOf<ProductionUpgradeType>(
            v, field, "a production upgrade (Courier, Employee)",
            [](PlayerData& p) -> ProductionUpgradesData& { return p.productionUpgradesData; },
            [&tables](ProductionUpgradeType t) { return tables.productionUpgrades.GetMaxLevel(t); },
            out);
    throw Refused("unknown field '" + field + "'");
}

}  // namespace

json SetPlayerCommand::Run(const json& request) {
    try {
        const auto it = request.find("player");
        if (it == request.end()) throw Refused("missing field 'player'");
        if (!it->is_object()) throw Refused("field 'player' must be an object");
        PlayerData* player = Corvane::Bootstrap::PlayerData();
        if (!player) throw Refused("there is no player record");
        Edits edits;
        for (const auto& [field, value] : it->items()) Read(field, value, session_->Tables(), edits);
        for (const Edit& edit : edits) edit(*player);
        Corvane::Bootstrap::SaveGame();
        return {{"ok", true}, {"player", PlayerReport(*player)}};
    } catch (const Refused& e) {
        return {{"ok", false}, {"error", e.what()}};
    }
}

}  // namespace app
