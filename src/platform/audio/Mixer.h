// Sums the playing voices and the music loop into mono output. At most a fixed number of
// voices play at once: a new one takes the place of the quietest (the oldest of equally quiet
// ones), so a shower of coins never grows without end. Called from the audio device's thread
// as well as the game's, so every member takes the lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/SoundBuffer.h"

namespace platform {

class Mixer {
public:
    explicit Mixer(int outputRate, int maxVoices = 8) : rate_(outputRate), maxVoices_(maxVoices) {}

    // gain [Limit: 0..1]; pitch 1 plays as rendered, 2 an octave up (and twice as fast).
    void Play(const SoundBuffer& sound, float gain, float pitch);
    // Loops `music` from its start; nullptr stops it. Playing the same loop again goes on.
    void Music(const SoundBuffer* music);
    // Master volumes [Limit: 0..1]: the music's eases in and out so a toggle never clicks.
    void SoundVolume(float volume);
    void MusicVolume(float volume);

    // Writes `frames` mono samples in [-1, 1] and advances every voice.
    void Mix(float* out, int frames);

    int Rate() const { return rate_; }
    int MaxVoices() const { return maxVoices_; }
    // The buffers of the playing voices, oldest first.
    std::vector<const SoundBuffer*> Playing() const;

private:
    struct Voice {
        const SoundBuffer* sound;
        double position;  // in the sound's samples
        double step;      // samples of the sound per output sample
        float gain;
        float Level() const { return gain * sound->LevelAt(static_cast<std::size_t>(position)); }
    };

    mutable std::mutex lock_;
    int rate_;
    int maxVoices_;
    std::vector<Voice> voices_;
    const SoundBuffer* music_ = nullptr;
    double musicPosition_ = 0.0;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float musicGain_ = 0.0f;  // where the music's volume has eased to
};

}  // namespace platform
