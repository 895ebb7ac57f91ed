// Standard Base64 (A-Z a-z 0-9 + /, '=' padding), strict on decoding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane {

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
// Nothing when the text is not canonical Base64 (wrong length, alphabet or padding).
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace Corvane
