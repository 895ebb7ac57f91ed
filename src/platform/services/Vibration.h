// The device's short vibration. Each tap is recorded (how many, when, in game time) and
// passed to a hook the desktop backend sets to rumble a gamepad.
#pragma once

#include <functional>

#include "platform/EngineService.h"
#include "platform/Time.h"

namespace platform {

class Vibration : public EngineService {
public:
    // How long one tap rumbles. [Units: s] [Limit: > 0]
    static constexpr float kTapSeconds = 0.05f;

    explicit Vibration(const Time& clock) : clock_(&clock) {}

    void Tap() {
        ++taps_;
        lastTapTime_ = clock_->elapsed;
        if (rumble_) rumble_(kTapSeconds);
    }

    int TapCount() const { return taps_; }
    // Game time of the last tap; negative before the first.
    double LastTapTime() const { return lastTapTime_; }

    // Called with the tap's duration in seconds; empty means no device to shake.
    void RumbleHook(std::function<void(float)> hook) { rumble_ = std::move(hook); }

private:
    const Time* clock_;
    std::function<void(float)> rumble_;
    int taps_ = 0;
    double lastTapTime_ = -1.0;
};

}  // namespace platform
