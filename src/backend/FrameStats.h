// The frame-time overlay's numbers: the last couple of seconds of frame times.
#pragma once

#include <array>
#include <cstddef>

namespace backend {

class FrameStats {
public:
    static constexpr std::size_t kFrames = 120;

    // [Units: s] [Limit: >= 0]
    void Add(float seconds);
    std::size_t Count() const { return count_; }
    // Over the frames kept; 0 before the first. [Units: ms]
    float AverageMs() const;
    float WorstMs() const;
    float FramesPerSecond() const;
    // Oldest first, for the graph. [Units: ms]
    std::array<float, kFrames> HistoryMs() const;

private:
    std::array<float, kFrames> seconds_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
};

}  // namespace backend
