// The game's sound: named effects played with a small pitch variation, one music loop, the
// sound and music switches and master volumes. Every effect played is recorded by name (the
// headless state lists them). The sounds are mixed only while the desktop backend has an
// audio device attached; headless, or with no device, the service is silent and only records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineService.h"
#include "platform/Time.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBuffer.h"

namespace platform {

class Engine;
class Random;

class AudioService : public EngineService {
public:
    static constexpr int kRate = 22050;      // of every buffer and of the mixer [Units: Hz]
    static constexpr int kMaxVoices = 10;
    static constexpr float kPitchVariation = 0.04f;  // each play is up to this much off [Units: fraction]
    // A rising sound played again within this time is one semitone higher, up to an octave;
    // a longer pause starts the run again. [Units: s]
    static constexpr float kRunGap = 0.6f;
    static constexpr int kRunSteps = 12;

    explicit AudioService(const Time& clock);
    ~AudioService() override;

    // rises: a run of plays climbs in pitch (coins flowing into one point). A play sooner than
    // minGap seconds after the last one is dropped (a door swinging to and fro in a doorway).
    void Add(std::string name, SoundBuffer sound, bool rises = false, float minGap = 0.0f);
    void AddMusic(std::string name, SoundBuffer loop);
    const SoundBuffer* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // A name without a sound is logged once and otherwise ignored.
    void Play(std::string_view name);
    void PlayMusic(std::string_view name);
    void StopMusic();

    void SoundOn(bool on) { soundOn_ = on; }
    bool SoundOn() const { return soundOn_; }
    void MusicOn(bool on);
    bool MusicOn() const { return musicOn_; }
    // Master volumes [Limit: 0..1].
    void Volumes(float sound, float music);

    // The effects played this run, in order (none while sound is off).
    const std::vector<std::string>& Played() const { return played_; }
    // The pitch of the last play (1 as rendered); tests read the rising runs here.
    float LastPitch() const { return lastPitch_; }

    // The backend's device pulls samples from the mixer while attached.
    void Attach(bool attached) { attached_ = attached; }
    bool Attached() const { return attached_; }
    Mixer& GetMixer() { return mixer_; }

private:
    struct Entry {
        SoundBuffer sound;
        bool rises = false;
        float minGap = 0.0f;        // [Units: s]
        int step = 0;               // how far up its run is
        double lastPlayed = -1e9;   // [Units: s of game time]
        bool warned = false;
    };

    const Time* clock_;
    Mixer mixer_;
    std::unique_ptr<Random> variation_;  // its own: a sound never shifts the game's draws
    std::map<std::string, Entry, std::less<>> sounds_;
    std::map<std::string, SoundBuffer, std::less<>> music_;
    std::vector<std::string> played_;
    std::vector<std::string> unknown_;
    float lastPitch_ = 1.0f;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 0.6f;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool attached_ = false;
};

// Plays a named effect through the engine's audio service, when there is one.
void PlaySound(const Engine& engine, std::string_view name);

}  // namespace platform
