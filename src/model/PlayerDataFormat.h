// The save form of the player record: a JSON tree with one member per field (maps as
// objects keyed by the enumeration's number), stored as CBOR. A record without some
// members (an older save) loads with the defaults for those and keeps the rest; a record with
// a value it could not have written is refused whole, never loaded altered. The one value read
// otherwise than stored is an upgrade level above its table's top (the table was shortened by
// a data update): it reads as the top, and the reader notes it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/PlayerData.h"

namespace Source::Scripts {

// A field's whole numbers, lo to hi.
struct FieldRange {
    int lo = 0;
    int hi = 0;
};

// What a stored record is checked against beyond the shape of its fields: the tops of the
// level's tables. The defaults are the widest the data files allow, for a record read without
// the level (a type missing from a map counts as the widest table). The loader and `set` check
// a field against the same range, so `set` never writes a record the next start refuses.
struct SaveLimits {
    static constexpr int kWidestTable = 100;  // levels an upgrade table may have
    // The most points a rank may need (well inside an int, so a point more never wraps), and
    // so the most a record may hold towards the next rank.
    static constexpr int kMostRankPoints = 2000000000;
    // Cells the player can buy: Cell1 to Cell4.
    static constexpr int kCellsForSale = 4;

    static constexpr FieldRange kAmount{0, 2147483647};
    static constexpr FieldRange kPoints{0, kMostRankPoints};
    static constexpr FieldRange kCellsUnlocked{0, kCellsForSale};

    std::map<PlayerUpgradeType, int> playerTopLevel;
    std::map<ProductionUpgradeType, int> productionTopLevel;
    // The highest rank whose needed points stay within kMostRankPoints (each rank needs one
    // point at least).
    int topRank = kMostRankPoints;

    FieldRange Rank() const { return {0, topRank}; }
};

// The value as a whole number within the range, or nothing: a float (1e20, inf, NaN), a number
// beyond an int or outside the range is not a value the record could have written.
std::optional<int> WholeIn(const nlohmann::json& value, FieldRange range);

struct PlayerDataFields {
    static nlohmann::json ToJson(const PlayerData& data);
    // Fills `data` from the tree; false (with the reason) when a member has the wrong shape or
    // a value outside its field: amounts and counts 0 to 2147483647, levels 0 to the widest
    // table's top (above their own table's top they read as that top, noted in `notes`), map
    // keys known values of their enumeration.
    static bool FromJson(const nlohmann::json& tree, PlayerData& data, std::string& error);
    static bool FromJson(const nlohmann::json& tree, const SaveLimits& limits, PlayerData& data, std::string& error);
    static bool FromJson(const nlohmann::json& tree, const SaveLimits& limits, PlayerData& data, std::string& error,
                         std::vector<std::string>& notes);
};

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data);
// The record the bytes hold, or nothing (with the reason) when they are not a record: over
// 1 MB, nested deeper than a record, malformed, or a value outside its field.
std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, std::string& error);
std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, const SaveLimits& limits,
                                           std::string& error);
// The same, with what was read otherwise than stored (a level above its table) in `notes`.
std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, const SaveLimits& limits,
                                           std::string& error, std::vector<std::string>& notes);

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
