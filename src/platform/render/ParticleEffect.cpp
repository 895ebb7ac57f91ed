/*
 * Runs the effect's clock: Play rewinds it, Update advances it and ends a one-shot at its
 * duration, and disabling stops it.
 */
#include "platform/render/ParticleEffect.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

namespace platform {

void ParticleEffect::Play() {
    playing_ = true;
    time_ = 0.0f;
    ++plays_;
}

void ParticleEffect::OnEnable() {
    GetScene().Track(*this, true);
    if (playOnEnable_) Play();
}

void ParticleEffect::OnDisable() {
    GetScene().Track(*this, false);
    Stop();
}

void ParticleEffect::Update() {
    if (!playing_) return;
    time_ += GetEngine().GetTime().deltaTime;
    // A one-shot of duration 0 ends on its first update.
    if (!looping_ && time_ >= duration_) playing_ = false;
}

}  // namespace platform
