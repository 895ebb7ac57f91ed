// One rendered sound: mono samples in [-1, 1] at a sample rate, with the peak of each block
// kept so the mixer can tell how loud a playing voice is without scanning samples.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

struct SoundBuffer {
    static constexpr int kBlock = 512;  // samples per kept peak

    int rate = 22050;  // [Units: samples per second]
    std::vector<float> samples;
    std::vector<float> blockPeaks;

    float Seconds() const { return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / rate; }
    float Peak() const;
    // The peak of the block holding sample `at`; 0 past the end.
    float LevelAt(std::size_t at) const {
        const std::size_t block = at / kBlock;
        return block < blockPeaks.size() ? blockPeaks[block] : 0.0f;
    }
    // Fills blockPeaks from the samples.
    void MeasurePeaks();
};

}  // namespace platform
