#include "economy/PrisonCellComponent.h"

#include <algorithm>

#include "economy/CellUnlockComponent.h"
#include "economy/ItemComponent.h"
#include "framework/Bootstrap.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "production/DoorComponent.h"

namespace Source::Scripts::Components {

namespace {
using Systems::Event_System::InteractionEventBus;
using Systems::Event_System::InteractionEventType;
using Systems::Event_System::SpawnLootEventData;

constexpr float kShrinkSeconds = 1.0f;
constexpr float kSpawnChance = 0.5f;  // each point yields an item when its draw is above this

bool LootingOn() { return Corvane::Bootstrap::PlayerData()->canSpawnNewLootInCells; }
}  // namespace

void PrisonCellComponent::Init(std::deque<ItemComponent*>& pool) {
    poolItems = &pool;
    if (auto* box = GetComponent<platform::BoxCollider>()) {
        box->Size(sizeCell);
        box->Center(centerCollider);
    }
    OnItemsSpawned.Subscribe(door, &DoorComponent::UnlockDoor);
}

int PrisonCellComponent::SpawnPass() {
    platform::Random& random = GetEngine().Rng();
    int asked = 0;
    for (platform::SceneNode* point : itemSpawnPositions) {
        if (random.Value() <= kSpawnChance) continue;
        // Delivered at once: the item is in lootItems when Publish returns.
        const SpawnLootEventData data(point->Position(), LootType::Things, 1, false, false, this);
        InteractionEventBus::Publish(InteractionEventType::SpawnLoot, &data);
        ++asked;
    }
    return asked;
}

void PrisonCellComponent::SpawnNewItems() {
    while (LootingOn()) {
        needSpawn_ = false;
        const int asked = SpawnPass();
        if (!lootItems.empty()) {
            OnItemsSpawned.Invoke();
            return;
        }
        // Asked and got nothing: no loot left to give (or no point to put it on). Passing
        // again would never end.
        if (asked > 0 || itemSpawnPositions.empty()) {
            platform::DebugLog().Write("LOOT", "cell '" + Object().Name() + "' got no items: the loot pool is empty");
            return;
        }
    }
}

void PrisonCellComponent::ClearItemsInCell(float timeToSpawn) {
    OnPlayerExitCell.Invoke();
    if (!LootingOn()) return;
    door->LockDoor(true);
    timeToSpawnItems_ = timeToSpawn;
    needSpawn_ = true;
    platform::TweenManager& tweens = GetEngine().Tweens();
    for (ItemComponent* item : lootItems) {
        poolItems->push_back(item);
        platform::TweenPtr shrink = platform::ScaleTo(item->Node(), 0.0f, kShrinkSeconds);
        std::deque<ItemComponent*>* pool = poolItems;
        // The item is idle in the pool while it shrinks; one taken out again meanwhile is
        // someone else's by now and stays as they left it.
        shrink->OnComplete([item, pool] {
            if (std::find(pool->begin(), pool->end(), item) != pool->end()) item->Object().SetActive(false);
        });
        tweens.Play(std::move(shrink));
    }
    lootItems.clear();
}

void PrisonCellComponent::SetBuyStatus(int currentCount, int neededCount, bool isUnlocked) {
    if (isUnlocked)
        door->UnlockDoor();
    else
        door->LockDoor(false);
    ShowUnlockPoint(currentCount, neededCount, !isUnlocked);
}

void PrisonCellComponent::ShowUnlockPoint(int currentCount, int neededCount, bool shown) {
    unlockComponent->Show(shown);
    unlockComponent->SetCount(currentCount, neededCount);
}

void PrisonCellComponent::UpdateTimer() { door->SetTimer(timeToSpawnItems_); }

bool PrisonCellComponent::CanCollect(ItemComponent& item) {
    const auto it = std::find(lootItems.begin(), lootItems.end(), &item);
    if (it == lootItems.end()) return false;
    lootItems.erase(it);
    return true;
}

void PrisonCellComponent::AddToLootItem(ItemComponent& item) { lootItems.push_back(&item); }

void PrisonCellComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(door);
    map.Remap(unlockComponent);
    map.Remap(itemSpawnPositions);
    map.Remap(lootItems);
}

}  // namespace Source::Scripts::Components
