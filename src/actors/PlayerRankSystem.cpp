#include "actors/PlayerRankSystem.h"

#include "actors/BusinessUnlockComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;

void PlayerRankSystem::InjectFields(const Corvane::Injector& in) {
    GameSystemWithScreen::InjectFields(in);
    in(rankConfig);
}

void PlayerRankSystem::OnInit() {
    if (game->businessUnlockComponent)
        subscriptions += game->businessUnlockComponent->OnBusinessUnlocked.Subscribe(this, &PlayerRankSystem::ActivateRankSystem);
    // A reward the last game left unclaimed is on offer again.
    if (player->playerRankData.unclaimedReward > 0)
        screen->ShowRankWindow(player->playerRankData.unclaimedReward, player->playerRankData.currentRank);
    else
        screen->HideRankWindow(false, nullptr);
}

void PlayerRankSystem::ActivateRankSystem() {
    const PlayerRankData& rank = player->playerRankData;
    screen->UpdateRankSlider(rank.currentRank, rank.points, rankConfig->NeededPoints(rank.currentRank));
    if (rank.unclaimedReward <= 0) screen->HideRankWindow(false, nullptr);
    // The entrance announces itself once per opening; one pair of listeners is enough.
    if (active_) return;
    active_ = true;
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::DefeatEnemy,
                                   [this](const Event_System::IEventData*) { RankProgression(); });
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::SaleAnything,
                                   [this](const Event_System::IEventData*) { RankProgression(); });
}

void PlayerRankSystem::RankProgression() {
    PlayerRankData& rank = player->playerRankData;
    ++rank.points;
    const int needed = rankConfig->NeededPoints(rank.currentRank);
    // At or past the need: a record saved with more points than its rank needs still rises.
    if (rank.points >= needed) NextRank();
    // Saved at once: a point or a rank is progress, and the reward window can wait for its claim.
    Corvane::Bootstrap::SaveGame();
    screen->UpdateRankSlider(rank.currentRank, rank.points, needed);
}

void PlayerRankSystem::NextRank() {
    PlayerRankData& rank = player->playerRankData;
    ++rank.currentRank;
    rank.points = 0;
    // A reward not claimed yet stays on offer: a rank-up before the claim adds its own. Saved
    // with the rank (the caller saves).
    rank.unclaimedReward = SaturatingAdd(rank.unclaimedReward, rankDollarsReward);
    InteractionEventBus::Publish(InteractionEventType::RankUp);
    platform::PlaySound(GetEngine(), "rankup");
    screen->ShowRankWindow(rank.unclaimedReward, rank.currentRank);
}

}  // namespace Source::Scripts::Systems
