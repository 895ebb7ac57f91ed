// A particle effect the renderer shows while it plays. A one-shot effect stops by itself after
// its duration; a looping one plays until stopped. Deactivating the object stops it, and an
// effect that plays on enable starts again when its object comes back.
#pragma once

#include <string>

#include "platform/Component.h"

namespace platform {

class ParticleEffect : public Component {
public:
    ParticleEffect() = default;
    explicit ParticleEffect(std::string effect, float duration = 1.0f, bool looping = false,
                            bool playOnEnable = false)
        : effect_(std::move(effect)),
          duration_(duration),
          looping_(looping),
          playOnEnable_(playOnEnable) {}
    ParticleEffect(const ParticleEffect& other) = default;

    // Which effect the renderer draws ("glow", "hit", "smoke"...).
    const std::string& Effect() const { return effect_; }
    void Effect(std::string name) { effect_ = std::move(name); }
    // Length of one shot. [Units: s] [Limit: >= 0]
    float Duration() const { return duration_; }
    void Duration(float seconds) { duration_ = seconds; }
    bool Looping() const { return looping_; }
    void Looping(bool on) { looping_ = on; }
    bool PlayOnEnable() const { return playOnEnable_; }
    void PlayOnEnable(bool on) { playOnEnable_ = on; }

    // Starts from the beginning, also when already playing.
    void Play();
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Seconds since the last Play.
    float Time() const { return time_; }
    // How many times Play was called: a restart counts.
    int PlayCount() const { return plays_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string effect_;
    float duration_ = 1.0f;
    float time_ = 0.0f;
    int plays_ = 0;
    bool looping_ = false;
    bool playOnEnable_ = false;
    bool playing_ = false;
};

}  // namespace platform
