#include "model/PlayerDataFormat.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "model/SaturatingAmount.h"

namespace Source::Scripts {

using nlohmann::json;

namespace {

template <class E, class V, class Write>
json MapToJson(const std::optional<std::map<E, V>>& map, Write write) {
    json out = json::object();
    for (const auto& [key, value] : *map) out[std::to_string(static_cast<int>(key))] = write(value);
    return out;
}

json PaidToJson(int dollars, bool unlocked) {
    return {{"currentDollars", dollars}, {"isUnlocked", unlocked}};
}

// Reads tree[name] into out when present; a present member of the wrong type is an error.
// Whole numbers beyond an int stop at its limits, as every amount does in play.
template <class T>
bool Member(const json& tree, const char* name, T& out, std::string& error) {
    const auto it = tree.find(name);
    if (it == tree.end() || it->is_null()) return true;
    if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_unsigned()) {
            out = Saturate(static_cast<std::int64_t>(std::min<std::uint64_t>(it->get<std::uint64_t>(), INT64_MAX)));
            return true;
        }
        if (it->is_number_integer()) {
            out = Saturate(it->get<std::int64_t>());
            return true;
        }
    } else {
        static_assert(std::is_same_v<T, bool>);
        if (it->is_boolean()) {
            out = it->get<bool>();
            return true;
        }
    }
    error = std::string("field ") + name + " has the wrong type";
    return false;
}

template <class E, class V, class Read>
bool MapMember(const json& tree, const char* name, std::optional<std::map<E, V>>& out, Read read,
               std::string& error) {
    const auto it = tree.find(name);
    if (it == tree.end() || it->is_null()) return true;  // never used: stays absent
    if (!it->is_object()) {
        error = std::string("field ") + name + " is not a map";
        return false;
    }
    std::map<E, V> map;
    for (const auto& [key, value] : it->items()) {
        int k = 0;
        try {
            k = std::stoi(key);
        } catch (const std::exception&) {
            error = std::string("field ") + name + " has the key '" + key + "'";
            return false;
        }
        V v{};
        if (!read(value, v, error)) return false;
        map[static_cast<E>(k)] = v;
    }
    out = std::move(map);
    return true;
}

bool ReadLevel(const json& j, int& out, std::string& error) {
    if (!j.is_number_integer()) {
        error = "an upgrade level is not a whole number";
        return false;
    }
    out = Saturate(j.get<std::int64_t>());
    return true;
}

template <class R>
bool ReadPaid(const json& j, R& out, std::string& error) {
    if (!j.is_object()) {
        error = "a zone or cell record is not an object";
        return false;
    }
    return Member(j, "currentDollars", out.currentDollars, error) &&
           Member(j, "isUnlocked", out.isUnlocked, error);
}

bool ReadLine(const json& j, ProductionLine& out, std::string& error) {
    if (!j.is_object()) {
        error = "a production line record is not an object";
        return false;
    }
    return Member(j, "thingsCount", out.thingsCount, error) && Member(j, "madeKnifes", out.madeKnifes, error);
}

template <class R>
bool Nested(const json& tree, const char* name, R read, std::string& error) {
    const auto it = tree.find(name);
    if (it == tree.end() || it->is_null()) return true;
    if (!it->is_object()) {
        error = std::string("field ") + name + " is not a record";
        return false;
    }
    return read(*it);
}

}  // namespace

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
                return json{{"thingsCount", l.thingsCount}, {"madeKnifes", l.madeKnifes}};
            });
    out["productionUpgradesData"] = std::move(production);
    out["playerUpgradesData"] = std::move(player);
    out["playerRankData"] = {{"currentRank", d.playerRankData.currentRank},
                             {"points", d.playerRankData.points}};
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
    if (!t.is_object()) {
        error = "the save is not a record";
        return false;
    }
    return Nested(t, "productionUpgradesData",
                  [&](const json& j) {
                      return MapMember(j, "upgradesDictionary",
                                       d.productionUpgradesData.upgradesDictionary, ReadLevel, error);
                  },
                  error) &&
           Nested(t, "playerUpgradesData",
                  [&](const json& j) {
                      return MapMember(j, "upgradesDictionary",
                                       d.playerUpgradesData.upgradesDictionary, ReadLevel, error);
                  },
                  error) &&
           Nested(t, "playerRankData",
                  [&](const json& j) {
                      return Member(j, "currentRank", d.playerRankData.currentRank, error) &&
                             Member(j, "points", d.playerRankData.points, error);
                  },
                  error) &&
           Nested(t, "zoneData",
                  [&](const json& j) {
                      return MapMember(j, "zonesDictionary", d.zoneData.zonesDictionary,
                                       ReadPaid<Zone>, error);
                  },
                  error) &&
           Nested(t, "cellsData",
                  [&](const json& j) {
                      return MapMember(j, "cellsDictionary", d.cellsData.cellsDictionary,
                                       ReadPaid<Cell>, error);
                  },
                  error) &&
           Member(t, "vibrationsOn", d.vibrationsOn, error) &&
           Member(t, "soundOn", d.soundOn, error) && Member(t, "musicOn", d.musicOn, error) &&
           Member(t, "canSpawnNewLootInCells", d.canSpawnNewLootInCells, error) &&
           Member(t, "cellsUnlocked", d.cellsUnlocked, error) &&
           Member(t, "firstLaunch", d.firstLaunch, error) &&
           Member(t, "dollarsAmount", d.dollarsAmount, error) &&
           Member(t, "knifeAmount", d.knifeAmount, error) &&
           Member(t, "thingsAmount", d.thingsAmount, error) &&
           Member(t, "safeBalance", d.safeBalance, error) &&
           Nested(t, "productionLinesData",
                  [&](const json& j) {
                      return MapMember(j, "linesDictionary", d.productionLinesData.linesDictionary,
                                       ReadLine, error);
                  },
                  error);
}

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data) {
    return json::to_cbor(PlayerDataFields::ToJson(data));
}

std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, std::string& error) {
    const json tree = json::from_cbor(bytes, true, false);
    if (tree.is_discarded()) {
        error = "the bytes are not a CBOR record";
        return std::nullopt;
    }
    PlayerData data;
    if (!PlayerDataFields::FromJson(tree, data, error)) return std::nullopt;
    return data;
}

}  // namespace Source::Scripts
