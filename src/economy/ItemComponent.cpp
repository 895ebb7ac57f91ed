/*
 * Readies a pooled loot item for its next use: takes it from the front of the idle queue, shows
 * the model of its type and switches its physics between held and falling. A taken item keeps its
 * old model, reward and flags until the new user sets them.
 */
#include "economy/ItemComponent.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/TweenManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

namespace Source::Scripts::Components {

ItemComponent* ItemComponent::TakeFromPool(std::deque<ItemComponent*>& pool) {
    if (pool.empty()) return nullptr;
    ItemComponent* item = pool.front();
    pool.pop_front();
    // A cell's shrink ends by deactivating the item, which would hide it in the middle of its new
    // use.
    item->GetEngine().Tweens().KillTarget(item->Node());
    return item;
}

void ItemComponent::SetModel(Scripts::LootType type) {
    for (platform::SceneObject* m : allModels) m->SetActive(false);
    switch (type) {
        case Scripts::LootType::Knife:
            if (knifeModel) knifeModel->SetActive(true);
            break;
        case Scripts::LootType::Money:
            if (moneyModel) moneyModel->SetActive(true);
            break;
        case Scripts::LootType::Things: {
            if (thingsModels.empty()) break;
            // One draw before the loop picks a single variant; drawing inside it could show
            // several or none.
            const int index = GetEngine().Rng().Range(0, static_cast<int>(thingsModels.size()));
            for (std::size_t i = 0; i < thingsModels.size(); ++i)
                thingsModels[i]->SetActive(static_cast<int>(i) == index);
            break;
        }
    }
    lootType = type;
}

// False lets the body fall and turns the resting volume on with it; true does the reverse.
void ItemComponent::SetKinematicStatus(bool status) {
    if (rb) rb->IsKinematic(status);
    if (restingVolume) restingVolume->Enabled(!status);
}

void ItemComponent::SetColliderStatus(bool status) {
    if (coll) coll->Enabled(status);
}

void ItemComponent::RemapReferences(const platform::CloneMap& map) {
    map.Remap(coll);
    map.Remap(rb);
    map.Remap(restingVolume);
    map.Remap(allModels);
    map.Remap(thingsModels);
    map.Remap(moneyModel);
    map.Remap(knifeModel);
}

}  // namespace Source::Scripts::Components
