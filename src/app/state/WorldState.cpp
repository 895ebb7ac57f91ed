// The world around the player: the camera, the fight, the game state and the named objects.
#include <set>

#include "actors/BusinessUnlockComponent.h"
#include "actors/EnemyComponent.h"
#include "actors/InteractiveEnemyComponent.h"
#include "actors/MoveCameraSystem.h"
#include "actors/NPCPointComponent.h"
#include "actors/PlayerComponent.h"
#include "actors/SpawnPointComponent.h"
#include "app/state/StateBlocks.h"
#include "app/state/StateJson.h"
#include "economy/CellUnlockComponent.h"
#include "economy/DoorComponent.h"
#include "economy/PrisonCellComponent.h"
#include "economy/SafeComponent.h"
#include "economy/ShopComponent.h"
#include "economy/ZoneComponent.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/Scene.h"
#include "platform/render/FollowCameraRig.h"
#include "production/CustomerComponent.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/ProductionComponent.h"
#include "production/ProductionTrigger.h"
#include "production/ProductionUpgradePointComponent.h"

namespace app::state {

namespace {

using nlohmann::json;
using namespace Source::Scripts;

// Builds the list of object names, in the order of the source list. Starting from json::array()
// makes an empty list come out as [] rather than null. The entries are dereferenced unchecked, so
// the list must hold no null pointers.
template <class T>
json Names(const std::vector<T*>& list) {
    json out = json::array();
    for (const T* c : list) out.push_back(c->Object().Name());
    return out;
}

// Null has two causes here: no camera system is running, or it runs without a virtual camera.
// Callers treat both as "no camera".
const platform::FollowCameraRig* Rig() {
    const auto* system = RunningSystem<Systems::MoveCameraSystem>();
    return system ? system->virtualCamera : nullptr;
}

// Collects the named objects by kind; an object is listed once, under the first kind met.
class ObjectList {
public:
    void Add(const char* kind, const platform::Component* c) {
        // Null is skipped, so callers can pass optional links such as a cell's door unchecked. The
        // set is keyed on the object's address, not the component's, so a second component on the
        // same object adds nothing.
        if (!c || !seen_.insert(&c->Object()).second) return;
        const platform::SceneObject& o = c->Object();
        out_.push_back({{"name", o.Name()}, {"kind", kind}, {"position", Vec(o.Node().Position())},
                        {"active", o.ActiveInHierarchy()}});
    }
    template <class T>
    void AddAll(const char* kind, const std::vector<T*>& list) {
        for (const T* c : list) Add(kind, c);
    }
    // Moves the array out, so the list is spent afterwards and this is the last call on it.
    json Take() { return std::move(out_); }

private:
    std::set<const platform::SceneObject*> seen_;
    json out_ = json::array();
};

// The cell goes in before its door and unlock point: if one of those sits on the cell's own
// object, the object stays a "cell".
void AddPrison(ObjectList& list, const GameData& game) {
    for (const Components::PrisonCellComponent* c : game.prisonCells) {
        list.Add("cell", c);
        list.Add("door", c->door);
        list.Add("cellUnlock", c->UnlockComponent());
    }
    list.AddAll("zonePoint", game.zones);
    list.AddAll("shop", game.shopComponents);
}

void AddBusiness(ObjectList& list, const platform::Scene& scene, const GameData& game) {
    list.Add("businessEntrance", game.businessUnlockComponent);
    list.Add("safe", game.safeComponent);
    // The line is added before its triggers, so a trigger on the line's own object would not get
    // an entry of its own.
    for (const Components::ProductionComponent* line : game.productionComponents) {
        list.Add("productionLine", line);
        for (const auto* t : line->Object().GetComponentsInChildren<Components::ProductionTrigger>(true))
            list.Add(t->IsTakeTrigger() ? "lineTake" : "lineGive", t);
    }
    list.AddAll("playerUpgradePoint", scene.FindComponents<Components::PlayerUpgradePointComponent>(true));
    list.AddAll("productionUpgradePoint", scene.FindComponents<Components::ProductionUpgradePointComponent>(true));
    list.AddAll("courier", game.couriers);
}

void AddActors(ObjectList& list, const platform::Scene& scene, const GameData& game) {
    list.Add("player", game.playerComponent);
    // The scene search goes by the base type; the cast then tells the interactive enemies, listed
    // as "prisoner", from the rest.
    for (const Components::EnemyComponent* e : scene.FindComponents<Components::EnemyComponent>(true))
        list.Add(dynamic_cast<const Components::InteractiveEnemyComponent*>(e) ? "prisoner" : "enemy", e);
    list.AddAll("spawnPoint", game.spawnPointComponents);
    list.AddAll("waypoint", game.npcPointComponents);
    list.Add("camera", Rig());
}

}  // namespace

// Gives null without a rig, but an object with a null target when the rig exists and follows
// nothing. A reader must tell the two apart.
json Camera() {
    const platform::FollowCameraRig* rig = Rig();
    if (!rig) return nullptr;
    return {{"target", rig->Target() ? NameOf(&rig->Target()->Object()) : json(nullptr)},
            {"position", Vec(rig->Node().Position())}};
}

// Rank 0 also stands for "no player data yet", so callers need no check of their own.
int PlayerRank() {
    const PlayerData* player = Corvane::Bootstrap::PlayerData();
    return player ? player->playerRankData.currentRank : 0;
}

json Combat(const platform::Scene& scene, const GameData& game) {
    const int rank = PlayerRank();
    // Counted over the scene's enemies, not over the two lists below, so the number need not match
    // their lengths. It depends on the player's rank, read once above so that each enemy is judged
    // against the same value.
    int dangerous = 0;
    for (const Components::EnemyComponent* e : scene.FindComponents<Components::EnemyComponent>(true))
        dangerous += e->HitsBack(rank) ? 1 : 0;
    return {{"attack", Names(game.attackEnemies)},
            {"roaming", Names(game.movableEnemies)},
            {"dangerous", dangerous}};
}

json GameStates() {
    // Each state is checked by itself, so "last" can be null while "current" has a name.
    const auto id = [](const Corvane::GameState* s) { return s ? json(Corvane::ToString(s->ID)) : json(nullptr); };
    return {{"current", id(Corvane::Bootstrap::currentState())}, {"last", id(Corvane::Bootstrap::lastState())}};
}

// The order of these calls decides the kind of an object that fits several: one with both a shop
// and a spawn point is reported as "shop", because the prison group runs first. Reordering them
// changes the report.
json Objects(const platform::Scene& scene, const GameData& game) {
    ObjectList list;
    AddPrison(list, game);
    AddBusiness(list, scene, game);
    AddActors(list, scene, game);
    return list.Take();
}

}  // namespace app::state
