/*
 * Places each item at a cursor kept in local coordinates, then moves the cursor on by one slot,
 * wrapping into the next row and the next layer. Emptying the pile resets the list and the cursor
 * together, so the next pile starts at the origin.
 */
#include "economy/StackComponent.h"

#include "economy/ItemComponent.h"
#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Tween.h"

namespace Source::Scripts::Components {

namespace {
constexpr float kGrowSeconds = 0.5f;
}

void StackComponent::AddToStack(ItemComponent& item, float itemScale, bool needRandomRotate) {
    platform::SceneNode& node = item.Node();
    node.SetParent(&Node(), false);
    node.LocalScale(0.0f);
    node.LocalPosition({currentXPosition, currentYPosition, currentZPosition});
    const float yaw = needRandomRotate ? static_cast<float>(GetEngine().Rng().Range(0, 360)) : 0.0f;
    node.EulerAngles({0.0f, yaw, 0.0f});
    PlayTween(platform::ScaleTo(node, itemScale, kGrowSeconds));
    items.push_back(&item);

    ++horizontalCount;
    currentXPosition += offset.x;
    // With the default 4 by 4 layer and spacing, the fifth item starts a new row at z 0.2, and the
    // seventeenth starts the second layer at y 0.15 with x and z back at 0.
    if (horizontalCount >= maxHorizontalCount) {
        horizontalCount = 0;
        currentXPosition = 0.0f;
        ++forwardCount;
        currentZPosition += offset.z;
        if (forwardCount >= maxForwardCount) {
            forwardCount = 0;
            currentZPosition = 0.0f;
            currentYPosition += offset.y;
        }
    }
    item.Object().SetActive(true);
}

std::vector<ItemComponent*> StackComponent::GetItemsFromStack() {
    std::vector<ItemComponent*> out;
    out.swap(items);
    currentXPosition = currentYPosition = currentZPosition = 0.0f;
    horizontalCount = forwardCount = 0;
    return out;
}

void StackComponent::RemapReferences(const platform::CloneMap& map) { map.Remap(items); }

}  // namespace Source::Scripts::Components
