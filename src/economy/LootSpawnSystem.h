// The shared loot pool, filled once at start and never grown, and the placing of pooled
// items in the world for anyone who asks on the bus (cells for their things, defeated
// enemies for their drops).
#pragma once

#include <glm/vec3.hpp>

#include "framework/GameSystem.h"
#include "model/ComponentsForward.h"
#include "platform/Event.h"

namespace Source::Scripts::Systems::Event_System {
class IEventData;
class SpawnLootEventData;
}  // namespace Source::Scripts::Systems::Event_System

namespace Source::Scripts::Systems {

class LootSpawnSystem : public Corvane::GameSystem {
public:
    Components::ItemComponent* itemTemplate = nullptr;
    int poolSize = 200;  // items for everything lying, falling and flying at once [Limit: >= 1]

    void OnInit() override;
    void PrepareItemsPool();
    // Items grow to full size over spawnAnimDuration [Units: s]. With the pool empty the
    // rest of a drop for the player (collectable anywhere, in no cell) is paid to the player
    // at once; the rest of any other request is dropped (and logged).
    void SpawnLoot(const Event_System::SpawnLootEventData& data, float spawnAnimDuration);
    // Scatter above the point: x and z in [-0.5, 0.5], y in [2.5, 3] [Units: m]; else zero.
    glm::vec3 RandomOffset(bool needOffset);

private:
    void OnSpawnLoot(const Event_System::IEventData* data);
};

}  // namespace Source::Scripts::Systems
