// What the command line of the reliability tests sets (see main.cpp).
#pragma once

#include <cstdint>

namespace reliability {

struct HarnessOptions {
    int runs = 20;
    std::uint64_t seed = 1;
};

inline HarnessOptions& Options() {
    static HarnessOptions options;
    return options;
}

}  // namespace reliability
