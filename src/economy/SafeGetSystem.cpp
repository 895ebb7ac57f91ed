#include "economy/SafeGetSystem.h"

#include "actors/PlayerComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/ItemComponent.h"
#include "economy/SafeComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"

namespace Source::Scripts::Systems {

namespace {
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::PopUpEventData;

constexpr float kGrowSeconds = 0.5f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kCoinInterval = 0.05f;
}  // namespace

void SafeGetSystem::OnInit() {
    game->playerComponent->InteractListener()->TriggerEnterEvent.Subscribe(this, &SafeGetSystem::GetDollarsToPlayer);
}

void SafeGetSystem::GetDollarsToPlayer(platform::SceneNode& other) {
    auto* safe = other.Object().GetComponent<Components::SafeComponent>();
    if (safe && safe->balance > 0) StartRoutine(TakeDollarsRoutine());
}

platform::Routine SafeGetSystem::TakeDollarsRoutine() {
    Components::SafeComponent& safe = *game->safeComponent;
    const int all = safe.GetDollars();
    const int share = coinCount > 0 ? all / coinCount : 0;
    // The coins carry every dollar: what the even shares leave over rides on the last coin.
    const int remainder = coinCount > 0 ? all - share * coinCount : 0;
    for (int i = 0; i < coinCount; ++i) {
        const int value = share + (i + 1 == coinCount ? remainder : 0);
        const auto land = [this, value] {
            player->DollarsAmount(player->DollarsAmount() + value);
            const PopUpEventData popUp(LootType::Money, game->playerComponent->Node().Position(), value, false);
            InteractionEventBus::Publish(InteractionEventType::PopUp, &popUp);
        };
        auto& pool = game->lootPool;
        if (pool.empty()) {
            land();  // no coin to show: the dollars still arrive
        } else {
            Components::ItemComponent& coin = *pool.front();
            pool.pop_front();
            coin.SetModel(LootType::Money);
            coin.SetColliderStatus(false);
            coin.Node().Position(safe.Node().Position());
            GetEngine().Tweens().Play(platform::ScaleTo(coin.Node(), 0.5f, kGrowSeconds));
            coin.Object().SetActive(true);
            Extensions::FlyAnimationExtension::FlyAnimationToPlayer(coin, game->playerComponent->Object(),
                                                                    kFlightSeconds, land);
        }
        co_await platform::WaitSeconds{kCoinInterval};
    }
}

}  // namespace Source::Scripts::Systems
