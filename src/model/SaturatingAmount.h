// Amounts are 32-bit: an add (or a product of a count and a price) that would pass the top
// or the bottom stops there, so a rich player never wraps round to a debt.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Source::Scripts {

inline int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

inline int SaturatingAdd(int amount, int more) {
    return Saturate(static_cast<std::int64_t>(amount) + more);
}

inline int SaturatingProduct(int count, int each) {
    return Saturate(static_cast<std::int64_t>(count) * each);
}

}  // namespace Source::Scripts
