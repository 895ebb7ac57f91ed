// The prison: cell doors, zone unlock points and the loot pool.
#include "app/state/StateBlocks.h"
#include "app/state/StateJson.h"
#include "economy/DoorComponent.h"
#include "economy/ItemComponent.h"
#include "economy/PrisonCellComponent.h"
#include "economy/ZoneComponent.h"
#include "model/GameData.h"
#include "platform/Scene.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace app::state {

using nlohmann::json;
using namespace Source::Scripts;

json Doors(const GameData& game) {
    json out = json::array();
    for (const Components::PrisonCellComponent* c : game.prisonCells) {
        const Components::DoorComponent* d = c->door;
        if (!d) continue;
        // The countdown over the door, only while the guards show it.
        const bool timer = d->timerText && platform::IsShownOnScreen(*d->timerText);
        out.push_back({{"name", d->Object().Name()},
                       {"cell", c->Object().Name()},
                       {"open", d->open},
                       {"locked", d->trigger && d->IsLocked()},
                       {"timer", timer ? json(d->timerText->Text()) : json(nullptr)}});
    }
    return out;
}

json ZonePoints(const GameData& game) {
    json out = json::array();
    for (const Components::ZoneComponent* z : game.zones)
        out.push_back({{"name", z->Object().Name()},
                       {"zone", ToString(z->ZoneType())},
                       {"label", z->countText ? json(z->countText->Text()) : json(nullptr)},
                       {"position", Vec(z->Node().Position())},
                       {"blocker", z->blocker && z->blocker->ActiveSelf()},
                       {"unlocked", z->IsUnlocked()},
                       {"active", z->Object().ActiveInHierarchy()}});
    return out;
}

// Pooled items are never destroyed, so every item of the scene belongs to the pool.
json LootPool(const platform::Scene& scene, const GameData& game) {
    return {{"idle", game.lootPool.size()}, {"total", scene.FindComponents<Components::ItemComponent>(true).size()}};
}

}  // namespace app::state
