/*
 * Turns the player record into a JSON tree and CBOR bytes, and back. Writing only translates,
 * while reading checks everything: the bytes are parsed within size and depth limits, then
 * FromJson walks the tree through Nested, MapMember and Member. Each of these helpers accepts an
 * absent member, leaving the field as it was, and returns false with a reason in `error` for a bad
 * one, which stops the walk. The member names in ToJson and FromJson are the save format, so both
 * must change together.
 */
#include "model/PlayerDataFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/BoundedTree.h"

namespace Source::Scripts {

using nlohmann::json;

namespace {

// Dereferences the map unchecked, so callers test first that it is present. Keys become the
// decimal number of the enumeration value, the form Key accepts when reading.
template <class E, class V, class Write>
json MapToJson(const std::optional<std::map<E, V>>& map, Write write) {
    json out = json::object();
    for (const auto& [key, value] : *map) out[std::to_string(static_cast<int>(key))] = write(value);
    return out;
}

// Zones and cells share this shape, and ReadPaid reads it back by the same two names.
json PaidToJson(int dollars, bool unlocked) {
    return {{"currentDollars", dollars}, {"isUnlocked", unlocked}};
}

// The largest int serves both as the limit for unsigned numbers in WholeIn and as the highest
// production line index a save may use.
constexpr int kTop = std::numeric_limits<int>::max();
// The record, its nested records, their maps, a zone's, cell's or line's record.
constexpr int kRecordDepth = 4;

std::string Shown(const json& j) {
    // JSON writes these as null, which would hide what the record holds.
    if (j.is_number_float() && !std::isfinite(j.get<double>()))
        return std::isnan(j.get<double>()) ? "NaN" : (j.get<double>() > 0 ? "inf" : "-inf");
    // Non-ASCII characters are escaped and broken UTF-8 is replaced, so dump does not throw on a
    // damaged string and the cut at 40 never splits a multi-byte character.
    std::string text = j.dump(-1, ' ', true, json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

// Reads tree[name] into out when present; a present member of the wrong type (null among
// them: the record never writes one, and reading it as absent would reset the field), or
// outside its range, is an error. Every count and amount of the record is 0 or more.
bool Member(const json& tree, const char* name, int& out, std::string& error, FieldRange range = SaveLimits::kAmount) {
    const auto it = tree.find(name);
    if (it == tree.end()) return true;
    // The field is written only after the value has passed, so a refused member leaves it
    // unchanged.
    if (const auto v = Source::Scripts::WholeIn(*it, range)) {
        out = *v;
        return true;
    }
    // A number gets its range in the message: -5 for points reads "field points is -5, outside
    // 0..2000000000". Anything else, such as a string or null, is reported as the wrong type.
    error = std::string("field ") + name + (it->is_number() ? " is " + Shown(*it) + ", outside " +
                                                               std::to_string(range.lo) + ".." + std::to_string(range.hi)
                                                         : std::string(" has the wrong type"));
    return false;
}

bool Member(const json& tree, const char* name, bool& out, std::string& error) {
    const auto it = tree.find(name);
    if (it == tree.end()) return true;
    // Only a real JSON boolean passes: 0 and 1 are refused, and get<bool> below would throw on
    // them.
    if (!it->is_boolean()) {
        error = std::string("field ") + name + " has the wrong type";
        return false;
    }
    out = it->get<bool>();
    return true;
}

// A map key is the number of a known key, written as this record writes it: "1abc", "01",
// "+1", "99" for a zone or "-7" are not keys this record could have.
std::optional<int> Key(const std::string& key, int lo, int hi) {
    // Ten characters are enough for 2147483647, the largest index, and keep the number well inside
    // what std::stoll can hold, so it cannot throw for overflow.
    if (key.empty() || key.size() > 10) return std::nullopt;
    const bool negative = key[0] == '-';
    const std::string digits = negative ? key.substr(1) : key;
    // A lone "-" leaves no digits and must stop here, since std::stoll throws on an empty string.
    // A single "0" is valid, but "01" is not.
    if (digits.empty() || (digits[0] == '0' && digits.size() > 1) ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // The range is checked in 64 bits before narrowing: "9999999999" passes the length test but is
    // beyond an int, so it has to be refused here rather than wrapped by the cast.
    const std::int64_t v = (negative ? -1 : 1) * std::stoll(digits);
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

// A map member with keys in [keyLo, keyHi]; read(key, value, out, error) reads one entry.
template <class E, class V, class Read>
bool MapMember(const json& tree, const char* name, std::optional<std::map<E, V>>& out, int keyLo, int keyHi,
               Read read, std::string& error) {
    // An absent map and an empty one stay distinct: without the member `out` is untouched, while
    // {} yields a map that is present and has no entries.
    const auto it = tree.find(name);
    if (it == tree.end()) return true;  // never used: stays absent
    if (!it->is_object()) {
        error = std::string("field ") + name + " is not a map";
        return false;
    }
    // Entries are gathered in a local map and moved out at the end, so a bad entry halfway leaves
    // the caller's map as it was.
    std::map<E, V> map;
    for (const auto& [key, value] : it->items()) {
        const auto k = Key(key, keyLo, keyHi);
        if (!k) {
            error = std::string("field ") + name + " has the key '" + key.substr(0, 40) + "'";
            return false;
        }
        // Value-initialised, so an entry that lacks a member gets the default for it, such as 0
        // dollars or locked.
        V v{};
        if (!read(*k, value, v, error)) return false;
        map[static_cast<E>(*k)] = v;
    }
    out = std::move(map);
    return true;
}

// An upgrade level: a whole number from 0 up to the widest table's top, read as at most its
// own table's top. A level above that top is what a data update that shortened the table
// leaves in a record: it reads as the top, and `notes` says so; a value no table can explain
// (below 0, beyond every table, not a whole number) is refused.
template <class E>
auto LevelIn(const std::map<E, int>& tops, std::vector<std::string>& notes) {
    // The returned reader holds references to `tops` and `notes`, so both must outlive it.
    // FromJson uses it up within the same call.
    return [&tops, &notes](int key, const json& j, int& out, std::string& error) {
        const E type = static_cast<E>(key);
        const auto top = tops.find(type);
        // A type without a known top gets the widest one, 99, so each level that passes the next
        // check is kept as stored.
        const int hi = top == tops.end() ? SaveLimits::kWidestTable - 1 : top->second;
        // This range is the same for each type, and the type's own top is applied only afterwards.
        // With a top of 5, a stored 7 reads as 5 with a note, while 100 is refused.
        const auto v = Source::Scripts::WholeIn(j, {0, SaveLimits::kWidestTable - 1});
        if (!v) {
            error = "the " + ToString(type) + " level " + Shown(j) + " is outside every table (0.." +
                    std::to_string(SaveLimits::kWidestTable - 1) + ")";
            return false;
        }
        // A negative top counts as 0, so the level read is never below 0.
        out = std::min(*v, std::max(hi, 0));
        if (out != *v)
            notes.push_back("the saved " + ToString(type) + " level " + std::to_string(*v) +
                            " is above the top of its table: it counts as " + std::to_string(out));
        return true;
    };
}

// The highest value of a type list: the map keys run from 0 to it.
template <class List>
constexpr int Highest(const List& types) {
    // Takes the maximum rather than the last element, so the list need not be in order. Key checks
    // only the bounds, so a number skipped by the enumeration would still be accepted.
    int top = 0;
    for (const auto type : types) top = std::max(top, static_cast<int>(type));
    return top;
}

// The unnamed first parameter is the map key, which MapMember passes to every reader. One template
// serves Zone and Cell because both have the same two members.
template <class R>
bool ReadPaid(int, const json& j, R& out, std::string& error) {
    if (!j.is_object()) {
        error = "a zone or cell record is not an object";
        return false;
    }
    return Member(j, "currentDollars", out.currentDollars, error) &&
           Member(j, "isUnlocked", out.isUnlocked, error);
}

// Either count may be missing and then stays 0. Being two separate members, they are not checked
// against each other.
bool ReadLine(int, const json& j, ProductionLine& out, std::string& error) {
    if (!j.is_object()) {
        error = "a production line record is not an object";
        return false;
    }
    return Member(j, "thingsCount", out.thingsCount, error) && Member(j, "madeKnifes", out.madeKnifes, error);
}

// `read` runs only on an object, so the readers passed in can look up members without testing the
// type again. An absent record succeeds and keeps its defaults.
template <class R>
bool Nested(const json& tree, const char* name, R read, std::string& error) {
    const auto it = tree.find(name);
    if (it == tree.end()) return true;
    if (!it->is_object()) {
        error = std::string("field ") + name + " is not a record";
        return false;
    }
    return read(*it);
}

}  // namespace

// The library also reports unsigned numbers as integers, so the unsigned case must come first.
// Read straight as signed, 18446744073709551615 would turn into -1 instead of being seen as too
// large.
std::optional<int> WholeIn(const json& j, FieldRange range) {
    std::int64_t v = 0;
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(kTop)) return std::nullopt;
        v = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    // The bounds are ints, so whatever passes fits the cast below without loss.
    if (v < range.lo || v > range.hi) return std::nullopt;
    return static_cast<int>(v);
}

// The five nested records are written even when their map is absent, then as {}. The map member
// itself is left out, which is how "never used" survives a save and a load.
json PlayerDataFields::ToJson(const PlayerData& d) {
    json out = json::object();
    json production = json::object();
    if (d.productionUpgradesData.upgradesDictionary)
        production["upgradesDictionary"] =
            MapToJson(d.productionUpgradesData.upgradesDictionary, [](int l) { return l; });
    json player = json::object();
    if (d.playerUpgradesData.upgradesDictionary)
        player["upgradesDictionary"] =
            MapToJson(d.playerUpgradesData.upgradesDictionary, [](int l) { return l; });
    json zones = json::object();
    if (d.zoneData.zonesDictionary)
        zones["zonesDictionary"] = MapToJson(d.zoneData.zonesDictionary, [](const Zone& z) {
            return PaidToJson(z.currentDollars, z.isUnlocked);
        });
    json cells = json::object();
    if (d.cellsData.cellsDictionary)
        cells["cellsDictionary"] = MapToJson(d.cellsData.cellsDictionary, [](const Cell& c) {
            return PaidToJson(c.currentDollars, c.isUnlocked);
        });
    json lines = json::object();
    if (d.productionLinesData.linesDictionary)
        lines["linesDictionary"] =
            MapToJson(d.productionLinesData.linesDictionary, [](const ProductionLine& l) {
                // Braced name and value pairs become a JSON object here, not an array.
                return json{{"thingsCount", l.thingsCount}, {"madeKnifes", l.madeKnifes}};
            });
    out["productionUpgradesData"] = std::move(production);
    out["playerUpgradesData"] = std::move(player);
    out["playerRankData"] = {{"currentRank", d.playerRankData.currentRank},
                             {"points", d.playerRankData.points},
                             {"unclaimedReward", d.playerRankData.unclaimedReward}};
    out["zoneData"] = std::move(zones);
    out["cellsData"] = std::move(cells);
    out["vibrationsOn"] = d.vibrationsOn;
    out["soundOn"] = d.soundOn;
    out["musicOn"] = d.musicOn;
    out["canSpawnNewLootInCells"] = d.canSpawnNewLootInCells;
    out["cellsUnlocked"] = d.cellsUnlocked;
    out["firstLaunch"] = d.firstLaunch;
    out["dollarsAmount"] = d.dollarsAmount;
    out["knifeAmount"] = d.knifeAmount;
    out["thingsAmount"] = d.thingsAmount;
    out["safeBalance"] = d.safeBalance;
    out["productionLinesData"] = std::move(lines);
    return out;
}

bool PlayerDataFields::FromJson(const json& t, PlayerData& d, std::string& error) {
    // Default limits carry no tables, so levels from 0 to 99 are taken as stored and none is
    // lowered.
    return FromJson(t, SaveLimits{}, d, error);
}

bool PlayerDataFields::FromJson(const json& t, const SaveLimits& limits, PlayerData& d, std::string& error) {
    // The notes are dropped here; a caller that must report lowered levels needs the overload that
    // takes them.
    std::vector<std::string> notes;
    return FromJson(t, limits, d, error, notes);
}

bool PlayerDataFields::FromJson(const json& t, const SaveLimits& limits, PlayerData& d, std::string& error,
                                std::vector<std::string>& notes) {
    if (!t.is_object()) {
        error = "the save is not a record";
        return false;
    }
    // The chain stops at the first failure, so `error` names one problem and `d` keeps the fields
    // read before it. A caller must discard `d` when this returns false.
    return Nested(t, "productionUpgradesData",
                  [&](const json& j) {
                      return MapMember(j, "upgradesDictionary", d.productionUpgradesData.upgradesDictionary,
                                       0, Highest(kProductionUpgradeTypes),
                                       LevelIn(limits.productionTopLevel, notes), error);
                  },
                  error) &&
           Nested(t, "playerUpgradesData",
                  [&](const json& j) {
                      return MapMember(j, "upgradesDictionary", d.playerUpgradesData.upgradesDictionary, 0,
                                       Highest(kPlayerUpgradeTypes), LevelIn(limits.playerTopLevel, notes),
                                       error);
                  },
                  error) &&
           Nested(t, "playerRankData",
                  [&](const json& j) {
                      // Rank and points have tighter ranges than the plain amounts, and the rank's
                      // top comes from the limits passed in.
                      return Member(j, "currentRank", d.playerRankData.currentRank, error, limits.Rank()) &&
                             Member(j, "points", d.playerRankData.points, error, SaveLimits::kPoints) &&
                             Member(j, "unclaimedReward", d.playerRankData.unclaimedReward, error);
                  },
                  error) &&
           Nested(t, "zoneData",
                  [&](const json& j) {
                      // Yard is the upper bound for zone keys: a zone numbered above it is refused
                      // until this bound moves with the enumeration.
                      return MapMember(j, "zonesDictionary", d.zoneData.zonesDictionary, 0,
                                       static_cast<int>(ZoneType::Yard), ReadPaid<Zone>, error);
                  },
                  error) &&
           Nested(t, "cellsData",
                  [&](const json& j) {
                      // Cell4 bounds the cell keys in the same way.
                      return MapMember(j, "cellsDictionary", d.cellsData.cellsDictionary, 0,
                                       static_cast<int>(CellType::Cell4), ReadPaid<Cell>, error);
                  },
                  error) &&
           Member(t, "vibrationsOn", d.vibrationsOn, error) &&
           Member(t, "soundOn", d.soundOn, error) && Member(t, "musicOn", d.musicOn, error) &&
           Member(t, "canSpawnNewLootInCells", d.canSpawnNewLootInCells, error) &&
           Member(t, "cellsUnlocked", d.cellsUnlocked, error, SaveLimits::kCellsUnlocked) &&
           Member(t, "firstLaunch", d.firstLaunch, error) &&
           Member(t, "dollarsAmount", d.dollarsAmount, error) &&
           Member(t, "knifeAmount", d.knifeAmount, error) &&
           Member(t, "thingsAmount", d.thingsAmount, error) &&
           Member(t, "safeBalance", d.safeBalance, error) &&
           Nested(t, "productionLinesData",
                  [&](const json& j) {
                      // Lines are keyed by index, not by an enumeration, so any index from 0 up is
                      // accepted, whether or not the scene has such a line.
                      return MapMember(j, "linesDictionary", d.productionLinesData.linesDictionary, 0, kTop,
                                       ReadLine, error);
                  },
                  error);
}

// Nothing is checked on the way out: a value outside its field's range is encoded as it is, and
// decoding then refuses the whole record.
std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data) {
    return json::to_cbor(PlayerDataFields::ToJson(data));
}

std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, std::string& error) {
    return DecodePlayerData(bytes, SaveLimits{}, error);
}

std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, const SaveLimits& limits,
                                           std::string& error) {
    std::vector<std::string> notes;
    return DecodePlayerData(bytes, limits, error, notes);
}

std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, const SaveLimits& limits,
                                           std::string& error, std::vector<std::string>& notes) {
    std::string why;
    // Size and depth are limited during parsing, before any field is looked at. Failures here get
    // the "not a CBOR record" prefix, while errors from FromJson pass through as they are.
    const auto tree = Corvane::ReadBoundedCbor(bytes, {Corvane::TreeLimits::kMaxRecordBytes, kRecordDepth}, why);
    if (!tree) {
        error = "the bytes are not a CBOR record: " + why;
        return std::nullopt;
    }
    // Starts from the defaults, so a save without soundOn loads with sound on. Being local, a
    // half-filled record is thrown away on failure and never reaches the caller.
    PlayerData data;
    if (!PlayerDataFields::FromJson(*tree, limits, data, error, notes)) return std::nullopt;
    return data;
}

}  // namespace Source::Scripts
