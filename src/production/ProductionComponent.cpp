/*
 * Turns delivered things into knives while keeping the counts apart from the items on show.
 * GiveItems raises thingsCount one flight at a time, StartProduction waits and calls
 * SpawnNewKnife, which moves one from thingsCount to madeKnifes_, and TakeItems zeroes that and
 * sends the stacked items off. transferNow is the shared pause between these routines. Pile,
 * shrinking items and stack share one limit, the stack's capacity, so the counts can exceed what
 * is visible until TopUpPile catches up. Restore must come first if changes are to be saved.
 */
#include "production/ProductionComponent.h"

#include <algorithm>

#include "economy/FlyAnimationExtension.h"
#include "economy/ItemComponent.h"
#include "economy/StackComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneNode.h"
#include "platform/SceneObject.h"
#include "platform/Tween.h"
#include "platform/TweenManager.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/ParticleEffect.h"
#include "platform/audio/AudioService.h"

namespace Source::Scripts::Components {

namespace {
using Extensions::FlyAnimationExtension;

constexpr float kStepSeconds = 0.05f;
constexpr float kShrinkSeconds = 0.5f;
constexpr float kKnifeScale = 0.45f;  // a knife in the stack, large enough to find on a phone
constexpr float kPileScale = 0.4f;  // the size a delivered thing lands at
constexpr float kPileScatter = 0.2f;  // [Units: m]

ItemComponent* TakeFromPool() {
    GameData* game = Corvane::Bootstrap::GameData();
    ItemComponent* item = game ? ItemComponent::TakeFromPool(game->lootPool) : nullptr;
    // Null when there is no game data or the pool has nothing to give; the callers then stop and
    // leave the rest merely counted.
    if (!item) return nullptr;
    item->SetKinematicStatus(true);  // it lies where it is put
    item->SetColliderStatus(false);  // and is not touched
    return item;
}
}  // namespace

platform::Routine ProductionComponent::StartProduction() {
    isWorking = true;
    while (isWorking) {
        ShowState();
        co_await platform::WaitUntil{[this] { return canMade(); }};
        // A transfer that begins during this wait holds back only the next knife; the one under
        // way is finished, as the condition is not checked again.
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
    // The counts change and are saved before the shrink, so a quit during that half second still
    // restores the knife.
    --thingsCount;
    madeKnifes_ = SaturatingAdd(madeKnifes_, 1);
    platform::PlaySound(GetEngine(), "knife");
    Persist();
    // Things counted beyond what the pile shows have no item: nothing to shrink.
    if (thingsItems.empty()) {
        TopUpPile();  // the pool may have items again
        return;
    }
    // The index relies on Range leaving out its upper bound: 3 items give 0, 1 or 2.
    const auto index = static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(thingsItems.size())));
    ItemComponent* item = thingsItems[index];
    thingsItems.erase(thingsItems.begin() + static_cast<std::ptrdiff_t>(index));
    // Keeps the item's place while it is on neither pile nor stack: with capacity 10, 6 on the
    // pile, 1 shrinking and 3 stacked still make 10, so no new item takes the knife's room.
    ++shrinking_;
    PlayTween(platform::ScaleTo(item->Node(), 0.0f, kShrinkSeconds)).OnComplete([this, item] {
        --shrinking_;
        item->SetModel(LootType::Knife);
        if (knifesStack) knifesStack->AddToStack(*item, kKnifeScale, true);
    });
}

platform::Routine ProductionComponent::GiveItems(platform::SceneNode& from, int count) {
    transferNow = true;
    pendingThings_ = SaturatingAdd(pendingThings_, count);
    Persist();  // the record has the whole delivery before the player's things are set to 0
    for (int i = 0; i < count; ++i) {
        const glm::vec3 pile = thingsTransform ? thingsTransform->Position() : Node().Position();
        if (CanShowMore()) {
            // Without an item the thing still counts below, and a later TopUpPile can show it.
            if (ItemComponent* item = FlyAnimationExtension::FlyAnimationFromWithReturn(
                    Object(), LootType::Things, from.Position(), pile, FlyAnimationExtension::kFlightSeconds))
                thingsItems.push_back(item);
        } else {
            // The pile is full: the thing still flies in, and is only counted.
            FlyAnimationExtension::FlyAnimationFrom(Object(), LootType::Things, from.Position(), pile,
                                                    FlyAnimationExtension::kFlightSeconds);
        }
        // One moves from pending to counted with no wait between, so the saved sum holds: 2 things
        // and 3 pending give 5, then 3 and 2 still give 5.
        --pendingThings_;
        thingsCount = SaturatingAdd(thingsCount, 1);
        co_await platform::WaitSeconds{kStepSeconds};
    }
    transferNow = false;
}

platform::Routine ProductionComponent::TakeItems(platform::SceneNode& target) {
    transferNow = true;
    // Whoever needs the number must read MadeKnifes before this; from here the record holds none,
    // so a quit during the flights does not restore them.
    madeKnifes_ = 0;
    Persist();
    std::vector<ItemComponent*> knives = knifesStack ? knifesStack->GetItemsFromStack() : std::vector<ItemComponent*>{};
    TopUpPile();  // room again for things the pile counted but could not show
    for (ItemComponent* knife : knives) {
        FlyAnimationExtension::FlyAnimationToPlayer(Object(), *knife, target.Object(), FlyAnimationExtension::kFlightSeconds);
        co_await platform::WaitSeconds{kStepSeconds};
    }
}

void ProductionComponent::Restore(int index) {
    recordIndex_ = index;
    const PlayerData* player = Corvane::Bootstrap::PlayerData();
    if (!player || !player->productionLinesData.linesDictionary) return;
    const auto& lines = *player->productionLinesData.linesDictionary;
    const auto it = lines.find(index);
    if (it == lines.end()) return;
    // A negative count would be neither sleeping nor workable, so it is read as 0.
    thingsCount = std::max(it->second.thingsCount, 0);
    madeKnifes_ = std::max(it->second.madeKnifes, 0);
    // Knives take their room first: with capacity 10, 4 knives and 9 things show 4 and 6, and 3
    // things are only counted.
    TopUpStack();
    TopUpPile();
}

void ProductionComponent::Persist() {
    PlayerData* player = Corvane::Bootstrap::PlayerData();
    if (recordIndex_ < 0 || !player) return;
    player->productionLinesData.GetLine(recordIndex_) = {SaturatingAdd(thingsCount, pendingThings_), madeKnifes_};
    Corvane::Bootstrap::SaveGame();
}

int ProductionComponent::ShownItems() const {
    const int stacked = knifesStack ? static_cast<int>(knifesStack->items.size()) : 0;
    return static_cast<int>(thingsItems.size()) + shrinking_ + stacked;
}

bool ProductionComponent::CanShowMore() const {
    // Without a knife stack there is no limit, and only the counts and the pool bound what is
    // shown.
    return !knifesStack || ShownItems() < knifesStack->Capacity();
}

void ProductionComponent::TopUpPile() {
    const glm::vec3 pile = thingsTransform ? thingsTransform->Position() : Node().Position();
    platform::Random& random = GetEngine().Rng();
    while (static_cast<int>(thingsItems.size()) < thingsCount && CanShowMore()) {
        ItemComponent* item = TakeFromPool();
        if (!item) return;
        item->SetModel(LootType::Things);
        platform::SceneNode& node = item->Node();
        node.LocalScale(kPileScale);
        node.Position(pile + FlyAnimationExtension::RandomOffset(kPileScatter, 0.0f, random));
        item->Object().SetActive(true);
        thingsItems.push_back(item);
    }
}

void ProductionComponent::TopUpStack() {
    if (!knifesStack) return;
    // Fits only while nothing is shrinking: such a knife is already in madeKnifes_ but not on the
    // stack, and would get a second item here.
    while (static_cast<int>(knifesStack->items.size()) < madeKnifes_ && CanShowMore()) {
        ItemComponent* item = TakeFromPool();
        if (!item) return;
        item->SetModel(LootType::Knife);
        knifesStack->AddToStack(*item, kKnifeScale, true);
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
