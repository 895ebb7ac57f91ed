/*
 * Decides whether and at what pitch a named effect plays, records it, and hands it to the mixer if
 * a device is attached. Effects and music live in maps, whose entries keep their address as others
 * are added; the mixer relies on this, as it holds pointers to the buffers.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace platform {

AudioService::AudioService(const Time& clock)
    : clock_(&clock), mixer_(kRate, kMaxVoices), variation_(std::make_unique<Random>(0xa0d10ULL)) {
    // The mixer starts with a music volume of 1, the service with 0.6; this makes them agree.
    mixer_.MusicVolume(musicVolume_);
}

// Defined here because Random is only forward-declared in the header, and unique_ptr needs the
// full type to delete it.
AudioService::~AudioService() = default;

void AudioService::Add(std::string name, SoundBuffer sound, bool rises, float minGap) {
    // Adding a name again replaces its sound and settings but keeps its step and last play time.
    Entry& e = sounds_[std::move(name)];
    e.sound = std::move(sound);
    e.rises = rises;
    e.minGap = minGap;
}

void AudioService::AddMusic(std::string name, SoundBuffer loop) { music_[std::move(name)] = std::move(loop); }

const SoundBuffer* AudioService::Find(std::string_view name) const {
    if (const auto it = sounds_.find(name); it != sounds_.end()) return &it->second.sound;
    if (const auto it = music_.find(name); it != music_.end()) return &it->second;
    return nullptr;
}

std::vector<std::string> AudioService::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : sounds_) names.push_back(name);
    return names;
}

void AudioService::Play(std::string_view name) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        if (std::find(unknown_.begin(), unknown_.end(), name) == unknown_.end()) {
            unknown_.emplace_back(name);
            DebugLog().Write("AUDIO", "no sound named '" + std::string(name) + "'");
        }
        return;
    }
    // Comes after the lookup, so a missing name is logged even with sound off.
    if (!soundOn_) return;
    Entry& e = it->second;
    const double now = clock_->elapsed;
    // A dropped play doesn't move lastPlayed. With a minGap of 0.5, plays at 0, 0.3 and 0.6 s give
    // sound, nothing, sound.
    if (now - e.lastPlayed < e.minGap) return;
    float pitch = 1.0f + variation_->Range(-kPitchVariation, kPitchVariation);
    if (e.rises) {
        // Plays 0.1 s apart take steps 0, 1, 2 and so on; step 2 has pitch 2^(2/12), about 1.12,
        // and step 12 holds at 2. The first play starts at 0 because lastPlayed begins far in the
        // past.
        e.step = now - e.lastPlayed <= kRunGap ? std::min(e.step + 1, kRunSteps) : 0;
        pitch = std::exp2(static_cast<float>(e.step) / 12.0f);  // a clean scale: no wobble
    }
    e.lastPlayed = now;
    lastPitch_ = pitch;
    played_.emplace_back(name);
    if (attached_) mixer_.Play(e.sound, 1.0f, pitch);
}

void AudioService::PlayMusic(std::string_view name) {
    const auto it = music_.find(name);
    if (it == music_.end()) {
        DebugLog().Write("AUDIO", "no music named '" + std::string(name) + "'");
        return;
    }
    mixer_.Music(&it->second);
}

void AudioService::StopMusic() { mixer_.Music(nullptr); }

void AudioService::MusicOn(bool on) {
    musicOn_ = on;
    mixer_.MusicVolume(on ? musicVolume_ : 0.0f);
}

void AudioService::Volumes(float sound, float music) {
    soundVolume_ = std::clamp(sound, 0.0f, 1.0f);
    musicVolume_ = std::clamp(music, 0.0f, 1.0f);
    mixer_.SoundVolume(soundVolume_);
    // With music off the new volume is only stored; MusicOn(true) applies it later.
    mixer_.MusicVolume(musicOn_ ? musicVolume_ : 0.0f);
}

void PlaySound(const Engine& engine, std::string_view name) {
    if (auto* audio = engine.FindService<AudioService>()) audio->Play(name);
}

}  // namespace platform
