// The save form of the player record: a JSON tree with one member per field (maps as
// objects keyed by the enumeration's number), stored as CBOR. A record without some
// members (an older save) loads with the defaults for those and keeps the rest; a record with
// a value it could not have written is refused whole, never loaded altered.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/PlayerData.h"

namespace Source::Scripts {

// What a stored record is checked against beyond the shape of its fields: the tops of the
// level's tables. The defaults are the widest the data files allow, for a record read without
// the level (a type missing from a map counts as the widest table).
struct SaveLimits {
    static constexpr int kWidestTable = 100;  // levels an upgrade table may have
    // The most points a rank may need (well inside an int, so a point more never wraps), and
    // so the most a record may hold towards the next rank.
    static constexpr int kMostRankPoints = 2000000000;
    // Cells the player can buy: Cell1 to Cell4.
    static constexpr int kCellsForSale = 4;

    std::map<PlayerUpgradeType, int> playerTopLevel;
    std::map<ProductionUpgradeType, int> productionTopLevel;
    // The highest rank whose needed points stay within kMostRankPoints (each rank needs one
    // point at least).
    int topRank = kMostRankPoints;
};

struct PlayerDataFields {
    static nlohmann::json ToJson(const PlayerData& data);
    // Fills `data` from the tree; false (with the reason) when a member has the wrong shape or
    // a value outside its field: amounts and counts 0 to 2147483647, levels within their
    // table, map keys known values of their enumeration.
    static bool FromJson(const nlohmann::json& tree, PlayerData& data, std::string& error);
    static bool FromJson(const nlohmann::json& tree, const SaveLimits& limits, PlayerData& data, std::string& error);
};

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data);
// The record the bytes hold, or nothing (with the reason) when they are not a record: over
// 1 MB, nested deeper than a record, malformed, or a value outside its field.
std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, std::string& error);
std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, const SaveLimits& limits,
                                           std::string& error);

}  // namespace Source::Scripts

namespace Corvane {
template <class T>
struct SaveCodec;

template <>
struct SaveCodec<Source::Scripts::PlayerData> {
    static std::vector<std::uint8_t> Encode(const Source::Scripts::PlayerData& d) {
        return Source::Scripts::EncodePlayerData(d);
    }
    static bool Decode(const std::vector<std::uint8_t>& bytes, Source::Scripts::PlayerData& out,
                       std::string& error) {
        return Decode(bytes, {}, out, error);
    }
    static bool Decode(const std::vector<std::uint8_t>& bytes, const Source::Scripts::SaveLimits& limits,
                       Source::Scripts::PlayerData& out, std::string& error) {
        auto d = Source::Scripts::DecodePlayerData(bytes, limits, error);
        if (!d) return false;
        out = std::move(*d);
        return true;
    }
};
}  // namespace Corvane
