// Reads a stored record's tree (CBOR bytes or JSON text) within limits checked before the tree
// is built: its size, how deeply it nests, and every count in it. A record that breaks one is
// refused with the reason, so no stored value can exhaust the stack or the memory, and nothing
// the decoder throws gets out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Corvane {

struct TreeLimits {
    static constexpr std::size_t kMaxRecordBytes = 1024 * 1024;

    std::size_t maxBytes = kMaxRecordBytes;
    int maxDepth = 1;  // objects and arrays inside each other, the outermost counting 1
};

std::optional<nlohmann::json> ReadBoundedCbor(const std::vector<std::uint8_t>& bytes, TreeLimits limits,
                                              std::string& error);
std::optional<nlohmann::json> ReadBoundedJson(std::string_view text, TreeLimits limits, std::string& error);

}  // namespace Corvane
