// A small synthesizer for the game's sound effects and music: each tone is an oscillator (or
// noise) gliding between two pitches under an attack-hold-decay-release envelope, starting at a
// delay; a recipe sums its tones. Rendered once into a SoundBuffer, so playing costs nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/SoundBuffer.h"

namespace platform {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // up from silence to the full gain [Units: s]
    float hold = 0.0f;      // at the full gain [Units: s]
    float decay = 0.1f;     // down to the sustain level [Units: s]
    float sustain = 0.0f;   // [Limit: 0..1]
    float sustainTime = 0.0f;  // [Units: s]
    float release = 0.02f;  // from the sustain level to silence [Units: s]

    float Length() const { return attack + hold + decay + sustainTime + release; }
    // The gain at t seconds after the start; 0 outside [0, Length()].
    float At(float t) const;
};

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;   // reached at the envelope's end, gliding exponentially
    float gain = 0.5f;      // [Limit: 0..1]
    float delay = 0.0f;     // from the sound's start [Units: s]
    Envelope envelope;
    float vibratoHz = 0.0f;     // a slow pitch wobble, 0 for none
    float vibratoDepth = 0.0f;  // as a fraction of the pitch

    float End() const { return delay + envelope.Length(); }
};

struct SoundRecipe {
    std::vector<Tone> tones;
    // A loop of this length: what rings past the end comes back at the start, so the seam is
    // silent. 0 for a one-shot, which lasts until its last tone ends. [Units: s]
    float loopSeconds = 0.0f;

    float Seconds() const;
};

// Deterministic: the noise comes from its own seeded generator.
SoundBuffer Render(const SoundRecipe& recipe, int rate, std::uint64_t noiseSeed = 1);

}  // namespace platform
