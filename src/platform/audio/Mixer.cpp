/*
 * Reads every voice and the music loop at a fractional position, so pitch and differing sample
 * rates come down to how far that position moves per output sample. Play and Music change what is
 * sounding; Mix sums it, advances it, drops finished voices and clamps the result. This state is
 * shared between threads under one lock. Buffers are kept by pointer, not copied, so each must
 * outlive its playing.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kMusicEasePerSample = 1.0f / 4096.0f;  // about 0.2 s from silence to full

// Blends linearly between neighbours: position 10.25 gives three quarters of sample 10 and a
// quarter of sample 11.
float Sample(const SoundBuffer& s, double at) {
    const auto i = static_cast<std::size_t>(at);
    if (i >= s.samples.size()) return 0.0f;
    const float next = i + 1 < s.samples.size() ? s.samples[i + 1] : 0.0f;
    const auto f = static_cast<float>(at - static_cast<double>(i));
    return s.samples[i] + (next - s.samples[i]) * f;
}
}  // namespace

void Mixer::Play(const SoundBuffer& sound, float gain, float pitch) {
    if (sound.samples.empty() || maxVoices_ <= 0) return;
    std::lock_guard guard(lock_);
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // voices_ is oldest first, so the first of the quietest is the oldest of them.
        const auto quietest = std::min_element(voices_.begin(), voices_.end(),
                                               [](const Voice& a, const Voice& b) { return a.Level() < b.Level(); });
        voices_.erase(quietest);
    }
    // A 22050 Hz sound at pitch 2 on a 44100 Hz output steps 2 * 22050 / 44100 = 1 sample.
    const double step = static_cast<double>(pitch) * sound.rate / rate_;
    voices_.push_back({&sound, 0.0, step, std::clamp(gain, 0.0f, 1.0f)});
}

void Mixer::Music(const SoundBuffer* music) {
    std::lock_guard guard(lock_);
    if (music == music_) return;
    music_ = music;
    musicPosition_ = 0.0;
    // A new loop fades in from silence.
    musicGain_ = 0.0f;
}

void Mixer::SoundVolume(float volume) {
    std::lock_guard guard(lock_);
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::MusicVolume(float volume) {
    std::lock_guard guard(lock_);
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames) {
    std::lock_guard guard(lock_);
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        const float gain = v.gain * soundVolume_;
        for (int i = 0; i < frames; ++i) {
            out[i] += Sample(*v.sound, v.position) * gain;
            v.position += v.step;
        }
    }
    // A voice that ran out midway has been adding zeros, so it can wait until here, outside the
    // loop over voices_.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= static_cast<double>(v.sound->samples.size()); });
    if (music_ && !music_->samples.empty()) {
        const double step = static_cast<double>(music_->rate) / rate_;
        const auto length = static_cast<double>(music_->samples.size());
        for (int i = 0; i < frames; ++i) {
            musicGain_ += std::clamp(musicVolume_ - musicGain_, -kMusicEasePerSample, kMusicEasePerSample);
            out[i] += Sample(*music_, musicPosition_) * musicGain_;
            musicPosition_ = std::fmod(musicPosition_ + step, length);
        }
    }
    // Several loud voices can sum past full scale.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<const SoundBuffer*> Mixer::Playing() const {
    std::lock_guard guard(lock_);
    std::vector<const SoundBuffer*> out;
    for (const Voice& v : voices_) out.push_back(v.sound);
    return out;
}

}  // namespace platform
