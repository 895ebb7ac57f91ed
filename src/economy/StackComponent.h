// Where a pile of items grows: rows along x, rows of rows along z, then layers upwards. It
// shows at most Capacity() items; whoever fills it counts what does not fit, so a big pile
// never takes the whole loot pool.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"

namespace Source::Scripts::Components {

class ItemComponent;

class StackComponent : public platform::Component {
public:
    glm::vec3 offset{0.2f, 0.15f, 0.2f};  // spacing along x, between layers, along z [Units: m]
    int maxHorizontalCount = 4;           // items per row [Limit: >= 1]
    int maxForwardCount = 4;              // rows per layer [Limit: >= 1]
    int maxLayerCount = 2;                // layers shown [Limit: >= 1]
    std::vector<ItemComponent*> items;    // oldest first
    float currentXPosition = 0.0f;
    float currentYPosition = 0.0f;
    float currentZPosition = 0.0f;
    int horizontalCount = 0;
    int forwardCount = 0;

    // Puts the item in the next free slot, growing it to itemScale over 0.5 s.
    void AddToStack(ItemComponent& item, float itemScale, bool needRandomRotate);
    // Hands every item over (oldest first), empties the pile and resets the cursor.
    std::vector<ItemComponent*> GetItemsFromStack();
    void JustAdd(ItemComponent& item) { items.push_back(&item); }
    // How many items the pile shows at most.
    int Capacity() const { return maxHorizontalCount * maxForwardCount * maxLayerCount; }

    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Source::Scripts::Components
