#include "production/ProductionComponent.h"

#include "economy/FlyAnimationExtension.h"
#include "economy/ItemComponent.h"
#include "economy/StackComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneNode.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/ParticleEffect.h"

namespace Source::Scripts::Components {

namespace {
constexpr float kFlightSeconds = 0.5f;
constexpr float kStepSeconds = 0.05f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kKnifeScale = 0.2f;
}  // namespace

platform::Routine ProductionComponent::StartProduction() {
    isWorking = true;
    while (isWorking) {
        ShowState();
        co_await platform::WaitUntil{[this] { return canMade(); }};
        co_await platform::WaitSeconds{workDelay};
        SpawnNewKnife();
    }
}

// Refreshed only between knives: things arriving at an idle line show from its first knife on.
void ProductionComponent::ShowState() {
    if (animator) animator->SetBool(animatorKey, !isSleeping());
    if (!fx) return;
    if (isSleeping()) {
        if (!fx->IsPlaying()) fx->Play();
    } else {
        fx->Stop();
    }
}

void ProductionComponent::SpawnNewKnife() {
    if (GameData* game = Corvane::Bootstrap::GameData()) game->tutorialActions.LootPlaced();
    --thingsCount;
    ++madeKnifes_;
    // A delivery that found the loot pool empty left a thing without an item: nothing to show.
    if (thingsItems.empty()) return;
    const auto index = static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(thingsItems.size())));
    ItemComponent* item = thingsItems[index];
    thingsItems.erase(thingsItems.begin() + static_cast<std::ptrdiff_t>(index));
    GetEngine().Tweens().Play(platform::ScaleTo(item->Node(), 0.0f, kShrinkSeconds)).OnComplete([this, item] {
        item->SetModel(LootType::Knife);
        if (knifesStack) knifesStack->AddToStack(*item, kKnifeScale, true);
    });
}

platform::Routine ProductionComponent::GiveItems(platform::SceneNode& from, int count) {
    transferNow = true;
    for (int i = 0; i < count; ++i) {
        const glm::vec3 pile = thingsTransform ? thingsTransform->Position() : Node().Position();
        ItemComponent* item = Extensions::FlyAnimationExtension::FlyAnimationFromWithReturn(
            LootType::Things, from.Position(), pile, kFlightSeconds);
        if (item) thingsItems.push_back(item);
        ++thingsCount;
        co_await platform::WaitSeconds{kStepSeconds};
    }
    transferNow = false;
}

platform::Routine ProductionComponent::TakeItems(platform::SceneNode& target) {
    transferNow = true;
    madeKnifes_ = 0;
    std::vector<ItemComponent*> knives = knifesStack ? knifesStack->GetItemsFromStack() : std::vector<ItemComponent*>{};
    for (ItemComponent* knife : knives) {
        Extensions::FlyAnimationExtension::FlyAnimationToPlayer(*knife, target.Object(), kFlightSeconds);
        co_await platform::WaitSeconds{kStepSeconds};
    }
}

void ProductionComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(thingsTransform);
    map.Remap(animator);
    map.Remap(fx);
    map.Remap(knifesStack);
    map.Remap(courierLooting_);
    map.Remap(thingsItems);
}

}  // namespace Source::Scripts::Components
