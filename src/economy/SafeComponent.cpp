/*
 * Holds the safe's dollars and mirrors each deposit into the player record, while withdrawals
 * empty only the component's own balance.
 */
#include "economy/SafeComponent.h"

#include "framework/Bootstrap.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/CloneMap.h"
#include "platform/render/ParticleEffect.h"

namespace Source::Scripts::Components {

void SafeComponent::AddToBalance(int value) {
    balance = SaturatingAdd(balance, value);
    if (PlayerData* player = Corvane::Bootstrap::PlayerData()) {
        player->safeBalance = SaturatingAdd(player->safeBalance, value);
        Corvane::Bootstrap::SaveGame();
    }
    Glow();
}

void SafeComponent::Restore(int saved) {
    balance = saved;
    Glow();
}

void SafeComponent::Glow() {
    if (balance > 0 && particle_) particle_->Play();
}

// The record's safeBalance is left alone here: the caller must lower it as the dollars reach the
// player, or the next Restore would bring them back.
int SafeComponent::GetDollars() {
    if (particle_) particle_->Stop();
    const int all = balance;
    balance = 0;
    return all;
}

void SafeComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(courierPoint_);
    map.Remap(particle_);
}

}  // namespace Source::Scripts::Components
