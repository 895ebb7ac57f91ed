// The clock of the main loop: one per engine, advanced once per frame and once per physics step.
#pragma once

#include <cstdint>

namespace platform {

struct Time {
    float deltaTime = 1.0f / 60.0f;   // [s] duration of the current frame
    float fixedDeltaTime = 0.02f;     // [s] duration of one physics step
    double elapsed = 0.0;             // [s] game time at the start of the current frame
    std::uint64_t frameCount = 0;     // frames begun since the engine started
    bool inFixedStep = false;         // true while FixedUpdate hooks and the physics step run

    // What a component reads as "the delta": the fixed step inside FixedUpdate, else the frame's.
    float Delta() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
};

}  // namespace platform
