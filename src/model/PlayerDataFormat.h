// The save form of the player record: a JSON tree with one member per field (maps as
// objects keyed by the enumeration's number), stored as CBOR. A record without some
// members (an older save) loads with the defaults for those and keeps the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "model/PlayerData.h"

namespace Source::Scripts {

struct PlayerDataFields {
    static nlohmann::json ToJson(const PlayerData& data);
    // Fills `data` from the tree; false (with the reason) when a member has the wrong shape.
    static bool FromJson(const nlohmann::json& tree, PlayerData& data, std::string& error);
};

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& data);
// The record the bytes hold, or nothing (with the reason) when they are not a record.
std::optional<PlayerData> DecodePlayerData(const std::vector<std::uint8_t>& bytes, std::string& error);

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
        auto d = Source::Scripts::DecodePlayerData(bytes, error);
        if (!d) return false;
        out = std::move(*d);
        return true;
    }
};
}  // namespace Corvane
