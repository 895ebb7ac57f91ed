// One pooled piece of loot in the world: shows a knife, a money bundle or one of several
// things, and carries its collider and body for flights and drops.
#pragma once

#include <deque>
#include <vector>

#include "model/Enums.h"
#include "platform/Component.h"

namespace platform {
class Collider;
class PhysicsBody;
class SceneObject;
}  // namespace platform

namespace Source::Scripts::Components {

class ItemComponent : public platform::Component {
public:
    platform::Collider* coll = nullptr;
    platform::PhysicsBody* rb = nullptr;
    // A small solid volume, on only while the item falls, so a drop comes to rest on the
    // floor (coll is the touch volume, a trigger that falls through everything).
    platform::Collider* restingVolume = nullptr;
    std::vector<platform::SceneObject*> allModels;
    std::vector<platform::SceneObject*> thingsModels;  // at least one
    platform::SceneObject* moneyModel = nullptr;
    platform::SceneObject* knifeModel = nullptr;

    Scripts::LootType LootType() const { return lootType; }
    bool CanCollectEverywhere() const { return canCollectEverywhere_; }
    void CanCollectEverywhere(bool on) { canCollectEverywhere_ = on; }
    int Reward() const { return reward_; }
    void Reward(int value) { reward_ = value; }

    // The next idle item of the pool, or nullptr when it is empty. What still runs on it from
    // its last use (a shrink after its cell was emptied) stops, so the new use decides.
    static ItemComponent* TakeFromPool(std::deque<ItemComponent*>& pool);

    // Hides every model, then shows the one of the type (a random variant for Things).
    void SetModel(Scripts::LootType type);
    void SetKinematicStatus(bool status);
    void SetColliderStatus(bool status);
    void SetEverywhereStatus(bool status) { canCollectEverywhere_ = status; }

    void RemapReferences(const platform::CloneMap& map) override;

private:
    Scripts::LootType lootType = Scripts::LootType::Things;
    bool canCollectEverywhere_ = false;
    int reward_ = 0;
};

}  // namespace Source::Scripts::Components
