/*
 * Runs the production lines from the Employee level in the player record. On init it starts the
 * lines up to that level, hides the rest, then subscribes to the player's trigger and to the
 * upgrade event. Entering a line's trigger volume moves knives or things between the line and the
 * record, and leaving the take volume stops the looting. An Employee purchase starts the line
 * whose index is the new level and sends the camera to it and back.
 */
#include "production/ProductionSystem.h"

#include <memory>

#include "actors/PlayerComponent.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "production/ProductionComponent.h"
#include "production/ProductionTrigger.h"

namespace Source::Scripts::Systems {

namespace {
using Components::ProductionComponent;
using Components::ProductionTrigger;
using namespace Event_System;

// The show of a line brought in: a second's pause at nothing, growth, a second's hold.
constexpr float kPauseSeconds = 1.0f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kHoldSeconds = 1.0f;
constexpr float kShownScale = 2.5f;

// The event data lives in this call's stack frame, so a handler may use the pointer only while
// Publish runs.
void MoveCamera(platform::SceneNode* target) {
    const CameraMoveEventData data(target);
    InteractionEventBus::Publish(InteractionEventType::CameraMove, &data);
}
}  // namespace

void ProductionSystem::OnInit() {
    ActivateProduction();
    Corvane::CollisionListener* touch = game->playerComponent->InteractListener();
    subscriptions += touch->TriggerEnterEvent.Subscribe(this, &ProductionSystem::Transfer);
    subscriptions += touch->TriggerExitEvent.Subscribe(this, &ProductionSystem::StopLooting);
    subscriptions += InteractionEventBus::Subscribe(InteractionEventType::ProductionUpgrade, this, &ProductionSystem::OnProductionUpgrade);
}

void ProductionSystem::ActivateProduction() {
    const int level = player->productionUpgradesData.GetLevel(ProductionUpgradeType::Employee);
    for (std::size_t i = 0; i < game->productionComponents.size(); ++i) {
        ProductionComponent* line = game->productionComponents[i];
        if (static_cast<int>(i) > level) {
            line->Object().SetActive(false);
        } else {
            line->Restore(static_cast<int>(i));
            StartRoutine(line->StartProduction());
        }
    }
}

void ProductionSystem::Transfer(platform::SceneNode& other) {
    auto* trigger = other.Object().GetComponent<ProductionTrigger>();
    if (!trigger) return;
    auto* line = other.Object().GetComponentInParent<ProductionComponent>();
    if (!line) return;
    platform::SceneNode& playerNode = game->playerComponent->Node();
    if (trigger->IsTakeTrigger()) {
        game->tutorialActions.KnivesTaken();
        player->KnifeAmount(SaturatingAdd(player->KnifeAmount(), line->MadeKnifes()));
        StartRoutine(line->TakeItems(playerNode));
        return;
    }
    // The amount is read for GiveItems before the record is cleared; in the other order the line
    // would be given 0.
    StartRoutine(line->GiveItems(playerNode, player->ThingsAmount()));
    player->ThingsAmount(0);
}

void ProductionSystem::StopLooting(platform::SceneNode& other) {
    auto* trigger = other.Object().GetComponent<ProductionTrigger>();
    if (!trigger || !trigger->IsTakeTrigger()) return;
    if (auto* line = other.Object().GetComponentInParent<ProductionComponent>()) line->StopLooting();
}

void ProductionSystem::OnProductionUpgrade(const IEventData* data) {
    const auto* upgrade = dynamic_cast<const ProductionUpgradeEventData*>(data);
    if (!upgrade || upgrade->Type() != ProductionUpgradeType::Employee) return;
    const int level = player->productionUpgradesData.GetLevel(ProductionUpgradeType::Employee);
    // The levels can outrun the lines: with three lines, level 3 has no line and nothing is
    // brought in.
    if (level < 0 || static_cast<std::size_t>(level) >= game->productionComponents.size()) return;
    ProductionComponent& line = *game->productionComponents[static_cast<std::size_t>(level)];
    line.Restore(level);
    StartRoutine(line.StartProduction());
    platform::SceneNode& node = line.Node();
    // Scaled to nothing before it is activated, so the line does not flash up at its old size.
    node.LocalScale(0.0f);
    line.Object().SetActive(true);
    MoveCamera(&node);
    auto show = std::make_unique<platform::Sequence>();
    // Tweens to the scale already reached serve as waits: 1 s at 0, 0.5 s of growth to 2.5, 1 s
    // held, so the camera goes back to the player after 2.5 s.
    show->Append(platform::ScaleTo(node, 0.0f, kPauseSeconds));
    show->Append(platform::ScaleTo(node, kShownScale, kGrowSeconds));
    show->Append(platform::ScaleTo(node, kShownScale, kHoldSeconds));
    show->OnComplete([this] { MoveCamera(&game->playerComponent->Node()); });
    PlayTween(std::move(show));
}

}  // namespace Source::Scripts::Systems
