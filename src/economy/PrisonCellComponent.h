// A prison cell: its door, its unlock point, the points where things appear and the items
// lying in it now, and the refill countdown that runs after the player has left it.
#pragma once

#include <deque>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class SceneNode;
}

namespace Source::Scripts::Components {

class CellUnlockComponent;
class DoorComponent;
class ItemComponent;

class PrisonCellComponent : public platform::Component {
public:
    glm::vec3 sizeCell{6.0f, 2.0f, 6.0f};    // the cell's box trigger volume [Units: m] [Limit: > 0 each]
    glm::vec3 centerCollider{0.0f};          // its centre, relative to the cell [Units: m]
    DoorComponent* door = nullptr;
    CellUnlockComponent* unlockComponent = nullptr;  // on every cell; hidden when no buying is needed
    bool needBuy = false;
    std::vector<platform::SceneNode*> itemSpawnPositions;  // at least one
    std::vector<ItemComponent*> lootItems;                 // lying here, collectable here
    platform::Event<> OnItemsSpawned;    // a fill put at least one item here (opens the door unless for sale)
    platform::Event<> OnPlayerExitCell;
    std::deque<ItemComponent*>* poolItems = nullptr;

    float TimeToSpawnItems() const { return timeToSpawnItems_; }
    void TimeToSpawnItems(float seconds) { timeToSpawnItems_ = seconds; }
    bool NeedSpawn() const { return needSpawn_; }
    void NeedSpawn(bool on) { needSpawn_ = on; }
    bool NeedBuy() const { return needBuy; }
    CellUnlockComponent* UnlockComponent() const { return unlockComponent; }

    void Init(std::deque<ItemComponent*>& pool);
    // While looting is on, passes over the spawn points until at least one item lies here.
    // With the loot pool empty the fill stays pending (NeedSpawn) and is tried again.
    void SpawnNewItems();
    // Fills the cell only when it holds nothing and no fill is pending, so a cell the start
    // already filled is never filled twice.
    void SpawnIfEmpty() {
        if (lootItems.empty() && !needSpawn_) SpawnNewItems();
    }
    // The player left: with looting on, lock the door behind guards and start the countdown.
    void ClearItemsInCell(float timeToSpawn);
    void SetBuyStatus(int currentCount, int neededCount, bool isUnlocked);
    // The unlock point and its label only; the door stays as it is.
    void ShowUnlockPoint(int currentCount, int neededCount, bool shown);
    void UpdateTimer();
    // True (and forgotten here) when the item lies in this cell.
    bool CanCollect(ItemComponent& item);
    void AddToLootItem(ItemComponent& item);

    void RemapReferences(const platform::CloneMap& map) override;

private:
    // One pass over the spawn points; how many items it asked for.
    int SpawnPass();
    void WaitForItems();
    void OpenDoorUnlessForSale();

    float timeToSpawnItems_ = 0.0f;
    bool needSpawn_ = false;
    bool waitingForItems_ = false;  // logged once per wait
    bool forSale_ = false;          // its door stays locked until it is bought
};

}  // namespace Source::Scripts::Components
