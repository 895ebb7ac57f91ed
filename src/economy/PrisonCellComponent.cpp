#include "economy/PrisonCellComponent.h"

#include <algorithm>

#include "economy/CellUnlockComponent.h"
#include "economy/DoorComponent.h"
#include "economy/ItemComponent.h"
#include "framework/Bootstrap.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/physics/BoxCollider.h"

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
    subscriptions += OnItemsSpawned.Subscribe(this, &PrisonCellComponent::OpenDoorUnlessForSale);
}

void PrisonCellComponent::OpenDoorUnlessForSale() {
    // A fill that waited for items may come long after the cell was put up for sale.
    if (!forSale_) door->UnlockDoor();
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
        if (poolItems && poolItems->empty()) {
            WaitForItems();
            return;
        }
        needSpawn_ = false;
        const int asked = SpawnPass();
        if (!lootItems.empty()) {
            waitingForItems_ = false;
            OnItemsSpawned.Invoke();
            return;
        }
        if (itemSpawnPositions.empty()) {
            platform::DebugLog().Write("LOOT", "cell '" + Object().Name() + "' has no spawn points");
            return;
        }
        // Asked and got nothing: the pool ran dry. Passing again would never end.
        if (asked > 0) {
            WaitForItems();
            return;
        }
    }
}

void PrisonCellComponent::WaitForItems() {
    // Still pending: the countdown pass tries again every frame, so the cell fills (and its
    // door opens) as soon as items are back in the pool.
    needSpawn_ = true;
    if (waitingForItems_) return;
    waitingForItems_ = true;
    platform::DebugLog().Write("LOOT", "cell '" + Object().Name() + "' waits for items: the loot pool is empty");
}

void PrisonCellComponent::ClearItemsInCell(float timeToSpawn) {
    OnPlayerExitCell.Invoke();
    if (!LootingOn()) return;
    door->LockDoor(true);
    timeToSpawnItems_ = timeToSpawn;
    needSpawn_ = true;
    for (ItemComponent* item : lootItems) {
        poolItems->push_back(item);
        platform::TweenPtr shrink = platform::ScaleTo(item->Node(), 0.0f, kShrinkSeconds);
        // The item is idle in the pool while it shrinks; taking it out again stops the shrink,
        // so a shrink that ends finds it still idle.
        shrink->OnComplete([item] { item->Object().SetActive(false); });
        PlayTween(std::move(shrink));
    }
    lootItems.clear();
}

void PrisonCellComponent::SetBuyStatus(int currentCount, int neededCount, bool isUnlocked) {
    forSale_ = !isUnlocked;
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
