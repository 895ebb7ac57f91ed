/*
 * Fills the loot pool at start and serves spawn requests from the bus. Each request takes items
 * from the front of the pool one by one, dresses them, places them and, if a cell asked, enters
 * them in that cell's list. All of this happens inside the bus call, and PrisonCellComponent
 * relies on that when it checks its list right after publishing. Items come back to the same queue
 * from elsewhere, such as a cell being cleared.
 */
#include "economy/LootSpawnSystem.h"

#include <string>

#include "economy/ItemComponent.h"
#include "economy/PrisonCellComponent.h"
#include "model/GameData.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "model/SaturatingAmount.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace Source::Scripts::Systems {

namespace {
using Event_System::InteractionEventBus;
using Event_System::InteractionEventType;
using Event_System::SpawnLootEventData;

constexpr float kGrowSeconds = 1.0f;  // a requested item grows in over this [Units: s]
constexpr float kScatter = 0.5f;      // [Units: m]
constexpr float kDropLow = 2.5f;      // [Units: m]
constexpr float kDropHigh = 3.0f;     // [Units: m]

// A drop for the player (an enemy's hit reward: collectable anywhere, in no cell) that finds
// no item to show is paid at once.
void CreditUnplaced(PlayerData& player, const SpawnLootEventData& data, int count) {
    // Pays the count still unplaced. If 5 money items worth 10 each were asked for and the pool
    // ran dry after 2, count is 3 and the player gets 30 at once; things pay 1 each.
    const LootType type = data.LootType();
    const int each = type == LootType::Money ? data.Reward() : 1;
    player.SetAmount(type, SaturatingAdd(player.GetAmount(type), SaturatingProduct(count, each)));
}
}  // namespace

void LootSpawnSystem::OnInit() {
    game->poolParent = &Node();
    subscriptions += InteractionEventBus::Subscribe(
        InteractionEventType::SpawnLoot, [this](const Event_System::IEventData* data) { OnSpawnLoot(data); });
    // The pool is filled before the cells receive it. Each cell keeps a pointer to this very
    // queue, so game->lootPool must not be replaced afterwards.
    PrepareItemsPool();
    for (Components::PrisonCellComponent* cell : game->prisonCells) cell->Init(game->lootPool);
}

void LootSpawnSystem::OnSpawnLoot(const Event_System::IEventData* data) {
    if (const auto* request = dynamic_cast<const SpawnLootEventData*>(data)) SpawnLoot(*request, kGrowSeconds);
}

void LootSpawnSystem::PrepareItemsPool() {
    for (int i = 0; i < poolSize; ++i) {
        platform::SceneObject& copy = GetScene().Clone(itemTemplate->Object(), &Object());
        copy.Name(itemTemplate->Object().Name() + "." + std::to_string(i));
        // Idle copies stay inactive until SpawnLoot has placed them.
        copy.SetActive(false);
        game->lootPool.push_back(copy.GetComponent<Components::ItemComponent>());
    }
}

void LootSpawnSystem::SpawnLoot(const SpawnLootEventData& data, float spawnAnimDuration) {
    platform::Engine& engine = GetEngine();
    for (int n = 0; n < data.Amount(); ++n) {
        Components::ItemComponent* item = Components::ItemComponent::TakeFromPool(game->lootPool);
        if (!item) {
            // n items are already placed, so Amount() - n is the rest. The credit covers all of it
            // in one go, hence the return rather than another turn of the loop.
            if (data.EveryWhereStatus() && !data.PrisonCellComponent()) {
                CreditUnplaced(*player, data, data.Amount() - n);
                return;
            }
            platform::DebugLog().Write("LOOT", "the loot pool is empty: " + std::to_string(data.Amount() - n) +
                                                   " requested items are not placed");
            return;
        }
        item->SetModel(data.LootType());
        item->Reward(data.Reward());
        item->SetEverywhereStatus(data.EveryWhereStatus());
        platform::SceneNode& node = item->Node();
        // Starts from nothing, since the item may still have the scale its last use left, and the
        // tween then grows it to 1.
        node.LocalScale(0.0f);
        node.Position(data.SpawnPos() + RandomOffset(data.NeedSpawnOffset()));
        node.EulerAngles({0.0f, static_cast<float>(engine.Rng().Range(0, 360)), 0.0f});
        PlayTween(platform::ScaleTo(node, 1.0f, spawnAnimDuration));
        // Only a scattered item starts above its point and has to fall; one placed exactly keeps
        // the physics state it had.
        if (data.NeedSpawnOffset()) item->SetKinematicStatus(false);
        if (data.PrisonCellComponent()) data.PrisonCellComponent()->AddToLootItem(*item);
        // Activated last, so the item never appears with its previous model or at its previous
        // place.
        item->Object().SetActive(true);
    }
}

glm::vec3 LootSpawnSystem::RandomOffset(bool needOffset) {
    if (!needOffset) return glm::vec3(0.0f);
    platform::Random& random = GetEngine().Rng();
    // Separate statements fix the order of the draws as x, y, z.
    const float x = random.Range(-kScatter, kScatter);
    const float y = random.Range(kDropLow, kDropHigh);
    const float z = random.Range(-kScatter, kScatter);
    return {x, y, z};
}

}  // namespace Source::Scripts::Systems
