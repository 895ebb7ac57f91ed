/*
 * Gives the safe its recorded balance at start, then listens for the player's trigger, and
 * touching a safe that holds dollars starts a routine that takes the whole sum at once and sends
 * it out coin by coin. The dollars leave player->safeBalance only as the coins land, through a
 * callback that also credits the player and shows the pop-up. While coins fly, the record is
 * therefore ahead of what the safe itself has left.
 */
#include "economy/SafeGetSystem.h"

#include <algorithm>

#include "actors/PlayerComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/ItemComponent.h"
#include "economy/PopUpSystem.h"
#include "economy/SafeComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Systems {

namespace {
constexpr float kGrowSeconds = 0.5f;
constexpr float kCoinInterval = 0.05f;
}  // namespace

void SafeGetSystem::OnInit() {
    if (game->safeComponent) game->safeComponent->Restore(player->safeBalance);
    subscriptions += game->playerComponent->InteractListener()->TriggerEnterEvent.Subscribe(this, &SafeGetSystem::GetDollarsToPlayer);
}

void SafeGetSystem::GetDollarsToPlayer(platform::SceneNode& other) {
    auto* safe = other.Object().GetComponent<Components::SafeComponent>();
    if (safe && safe->balance > 0) StartRoutine(TakeDollarsRoutine());
}

platform::Routine SafeGetSystem::TakeDollarsRoutine() {
    Components::SafeComponent& safe = *game->safeComponent;
    const int all = safe.GetDollars();
    // The coins carry every dollar: what the even shares leave over rides on the last coin,
    // and a safe set to no coins pays in one.
    const int coins = std::max(coinCount, 1);
    // Integer division rounds down: 123 dollars in 10 coins give a share of 12 and a remainder of
    // 3, so nine coins carry 12 and the last 15. With 7 dollars the share is 0 and the last coin
    // brings all 7.
    const int share = all / coins;
    const int remainder = all - share * coins;
    for (int i = 0; i < coins; ++i) {
        const int value = share + (i + 1 == coins ? remainder : 0);
        // Captures value by copy, because the callback can run after this pass of the loop has
        // ended.
        const auto land = [this, value] {
            // The record's balance keeps a coin until it lands: a quit mid-flight loses nothing.
            player->safeBalance = std::max(0, player->safeBalance - value);
            player->DollarsAmount(SaturatingAdd(player->DollarsAmount(), value));
            PopUpSystem::DollarsGained(game->playerComponent->Node().Position(), value);
            platform::PlaySound(GetEngine(), "coin");
        };
        Components::ItemComponent* taken = Components::ItemComponent::TakeFromPool(game->lootPool);
        if (!taken) {
            land();  // no coin to show: the dollars still arrive
        } else {
            Components::ItemComponent& coin = *taken;
            coin.SetModel(LootType::Money);
            coin.SetColliderStatus(false);
            coin.Node().Position(safe.Node().Position());
            PlayTween(platform::ScaleTo(coin.Node(), 0.5f, kGrowSeconds));
            coin.Object().SetActive(true);
            Extensions::FlyAnimationExtension::FlyAnimationToPlayer(
                Object(), coin, game->playerComponent->Object(), Extensions::FlyAnimationExtension::kFlightSeconds, land);
        }
        // Spaces the coins into a row: ten of them leave over about half a second.
        co_await platform::WaitSeconds{kCoinInterval};
    }
}

}  // namespace Source::Scripts::Systems
