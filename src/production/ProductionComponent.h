// One production line: delivered things lie on its pile and are turned into knives one every
// workDelay seconds, stacked at its take point until the player or a courier collects them.
// The player record keeps each line's things and uncollected knives, so a quit loses none.
// A line shows at most as many items as its knife stack holds and counts the rest.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace platform {
class AnimationController;
class ParticleEffect;
class SceneNode;
}  // namespace platform

namespace Source::Scripts::Components {

class ItemComponent;
class StackComponent;

class ProductionComponent : public platform::Component {
public:
    platform::SceneNode* thingsTransform = nullptr;  // where delivered things land (the pile)
    platform::AnimationController* animator = nullptr;
    platform::ParticleEffect* fx = nullptr;  // plays while the line has nothing to work on
    float workDelay = 3.0f;                  // time to make one knife [Units: s] [Limit: > 0]
    StackComponent* knifesStack = nullptr;
    std::string animatorKey = "Working";  // the controller's bool, true while things remain
    std::vector<ItemComponent*> thingsItems;
    bool transferNow = false;  // a delivery or a collection is under way: no new knife starts
    bool isWorking = false;
    int thingsCount = 0;

    platform::SceneNode* CourierLootingTransform() const { return courierLooting_; }
    void CourierLootingTransform(platform::SceneNode* n) { courierLooting_ = n; }
    int MadeKnifes() const { return madeKnifes_; }
    void MadeKnifes(int n) {
        madeKnifes_ = n;
        Persist();
    }
    bool BusyAnotherCourier() const { return busyAnotherCourier_; }
    void BusyAnotherCourier(bool on) { busyAnotherCourier_ = on; }
    bool canMade() const { return !transferNow && thingsCount > 0; }
    bool isSleeping() const { return thingsCount == 0; }

    // Runs for the life of the scene: waits for things, makes a knife every workDelay.
    platform::Routine StartProduction();
    // count things fly from `from` onto the pile, 0.05 s apart.
    platform::Routine GiveItems(platform::SceneNode& from, int count);
    // Every stacked knife flies into target; the line stays paused until StopLooting.
    platform::Routine TakeItems(platform::SceneNode& target);
    void StopLooting() { transferNow = false; }
    // Makes this line number `index` of the player record (ProductionLinesData) and shows what
    // the record kept for it: knives on the stack, then things on the pile.
    void Restore(int index);

    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SpawnNewKnife();
    void ShowState();
    // Writes things (those still to fly in included) and knives into the record, and saves.
    void Persist();
    // Items of this line out of the pool: on the pile, shrinking into knives, on the stack.
    int ShownItems() const;
    bool CanShowMore() const;
    // Lays pooled items on the pile (or stack) for counted things (or knives) not shown yet.
    void TopUpPile();
    void TopUpStack();

    platform::SceneNode* courierLooting_ = nullptr;
    int madeKnifes_ = 0;
    bool busyAnotherCourier_ = false;
    int recordIndex_ = -1;   // no record until a system starts the line
    int pendingThings_ = 0;  // delivered, not flown onto the pile yet
    int shrinking_ = 0;      // things turning into knives
};

}  // namespace Source::Scripts::Components
