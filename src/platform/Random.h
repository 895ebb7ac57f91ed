// The game's one seedable random generator and the three draws it makes. Its own integer
// mixing (splitmix64) keeps a seeded run identical on every standard library.
#pragma once

#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eedULL) { Seed(seed); }

    void Seed(std::uint64_t seed) { state_ = seed; }

    // An integer in [min, max); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1].
    float Value();

    std::uint64_t Next();

private:
    std::uint64_t state_ = 0;
};

}  // namespace platform
