// What the command line of the reliability tests sets (see main.cpp).
#pragma once

#include <cstdint>

namespace reliability {

struct HarnessOptions {
    int runs = 20;
    std::uint64_t seed = 1;
    double soakMinutes = 0;  // 0: the soak is skipped (scripts/soak sets it)
};

inline HarnessOptions& Options() {
    static HarnessOptions options;
    return options;
}

}  // namespace reliability
