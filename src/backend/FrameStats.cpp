/*
 * Keeps the latest 120 frame times in a ring buffer, where each new one overwrites the oldest once
 * it is full, and works out the figures afresh on each call.
 */
#include "backend/FrameStats.h"

#include <algorithm>

namespace backend {

void FrameStats::Add(float seconds) {
    seconds_[next_] = std::max(0.0f, seconds);
    next_ = (next_ + 1) % kFrames;
    count_ = std::min(count_ + 1, kFrames);
}

float FrameStats::AverageMs() const {
    if (count_ == 0) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < count_; ++i) sum += seconds_[i];
    return 1000.0f * sum / static_cast<float>(count_);
}

float FrameStats::WorstMs() const {
    float worst = 0.0f;
    for (std::size_t i = 0; i < count_; ++i) worst = std::max(worst, seconds_[i]);
    return 1000.0f * worst;
}

float FrameStats::FramesPerSecond() const {
    const float ms = AverageMs();
    return ms > 0.0f ? 1000.0f / ms : 0.0f;
}

std::array<float, FrameStats::kFrames> FrameStats::HistoryMs() const {
    std::array<float, kFrames> out{};
    // Until the ring is full the oldest entry is at 0; afterwards it is at next_, the slot to be
    // overwritten next. With next_ at 5, the order is 5 to 119, then 0 to 4.
    const std::size_t start = count_ < kFrames ? 0 : next_;
    for (std::size_t i = 0; i < count_; ++i) out[i] = 1000.0f * seconds_[(start + i) % kFrames];
    return out;
}

}  // namespace backend
