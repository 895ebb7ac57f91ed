/*
 * Turns a touch on the player's trigger into credited loot. Loot decides by type whether the item
 * may be taken, Collect asks for a label and starts the flight, and the flight's completion calls
 * AddToPlayerData, which plays the sound, squashes the character and adds the amount. The label is
 * therefore requested when the flight starts, while the balance changes only when it ends.
 */
#include "economy/LootInteractSystem.h"

#include "actors/BusinessUnlockComponent.h"
#include "actors/PlayerComponent.h"
#include "economy/FlyAnimationExtension.h"
#include "economy/ItemComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioService.h"
#include "platform/Engine.h"
#include "platform/FeelTweens.h"
#include "platform/TweenManager.h"
#include "platform/animation/AnimationController.h"

namespace Source::Scripts::Systems {

using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::PopUpEventData;

namespace {
constexpr float kLandSquash = 0.12f;        // a loot landing squashes the character this much
constexpr float kLandSquashSeconds = 0.18f;  // [Units: s]
}  // namespace

void LootInteractSystem::OnInit() {
    // The knives counter appears with the business.
    if (game->businessUnlockComponent)
        subscriptions += game->businessUnlockComponent->OnBusinessUnlocked.Subscribe([this] { screen->UnlockKnifesLabel(); });
    subscriptions += game->playerComponent->InteractListener()->TriggerEnterEvent.Subscribe(this, &LootInteractSystem::Loot);
}

void LootInteractSystem::Loot(platform::SceneNode& other) {
    auto* item = other.Object().GetComponent<Components::ItemComponent>();
    if (!item) return;
    switch (item->LootType()) {
        case LootType::Money: Collect(*item, LootType::Money); break;
        case LootType::Things: {
            game->tutorialActions.ItemLooted();
            Components::PrisonCellComponent* cell = game->currentPrisonCell;
            // CanCollect also removes the item from the cell's list, so it must run once per touch
            // and come before the everywhere flag. An item already taken from its cell fails this
            // test on a second touch.
            if ((cell && cell->CanCollect(*item)) || item->CanCollectEverywhere()) Collect(*item, LootType::Things);
            break;
        }
        case LootType::Knife: break;  // knives are never picked up by touch
    }
}

void LootInteractSystem::Collect(Components::ItemComponent& item, LootType lootType) {
    // Read now and captured by value: the item is back in the pool before the completion runs, so
    // its reward may no longer be relied on there. A thing counts as 1 whatever its reward.
    const int value = lootType == LootType::Money ? item.Reward() : 1;
    const PopUpEventData popUp(lootType, item.Node().Position(), value, false);
    InteractionEventBus::Publish(InteractionEventType::PopUp, &popUp);
    // This system's own object owns the flight, so the captured this is still alive whenever the
    // completion runs.
    Extensions::FlyAnimationExtension::FlyAnimationToPlayer(
        Object(), item, game->playerComponent->Object(), collectAnimDuration,
        [this, lootType, value] { AddToPlayerData(lootType, value); });
}

void LootInteractSystem::AddToPlayerData(LootType lootType, int value) {
    platform::PlaySound(GetEngine(), lootType == LootType::Money ? "coin" : "pickup");
    if (platform::AnimationController* model = game->playerComponent->AnimationController()) {
        platform::SceneNode& body = model->Node();
        // Items can land closer together than one squash lasts. Stopping the running squash and
        // restoring full scale makes each new one start from the same shape, so the deformation
        // can't build up.
        GetEngine().Tweens().KillTarget(body);
        body.LocalScale(glm::vec3(1.0f));
        PlayTween(platform::Squash(body, glm::vec3(1.0f), kLandSquash, kLandSquashSeconds));
    }
    // The sums saturate, so a very large balance stays at its limit instead of wrapping round.
    switch (lootType) {
        case LootType::Knife: player->KnifeAmount(SaturatingAdd(player->KnifeAmount(), value)); break;
        case LootType::Money: player->DollarsAmount(SaturatingAdd(player->DollarsAmount(), value)); break;
        case LootType::Things: player->ThingsAmount(SaturatingAdd(player->ThingsAmount(), value)); break;
    }
}

}  // namespace Source::Scripts::Systems
