// A slider showing a value within a range (an upgrade's level). Not dragged by the player.
#pragma once

#include <algorithm>

#include "platform/Component.h"

namespace platform {

class UISlider : public Component {
public:
    UISlider() = default;
    UISlider(float min, float max, float value = 0.0f) {
        Range(min, max);
        Value(value);
    }
    UISlider(const UISlider& other) = default;

    float Min() const { return min_; }
    float Max() const { return max_; }
    // Keeps the value inside the new range. [Limit: min <= max; swapped otherwise]
    void Range(float min, float max) {
        min_ = std::min(min, max);
        max_ = std::max(min, max);
        Value(value_);
    }
    float Value() const { return value_; }
    // [Limit: clamped to [Min, Max]]
    void Value(float v) { value_ = std::clamp(v, min_, max_); }
    // Where the value sits in the range, 0 to 1 (0 for an empty range).
    float NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace platform
