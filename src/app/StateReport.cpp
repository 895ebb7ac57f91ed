/*
 * Gathers the state of a running game into one JSON object for the automation protocol.
 * StateReport fills it block by block from the player record, GameData, the scene's components and
 * the session's services. A block whose source does not exist is left out, so a reader must expect
 * missing keys early in a start. The helpers here return JSON by value, and PlayerReport shares
 * its builder with the "player" block, so a set's answer and the state have the same form.
 */
#include "app/StateReport.h"

#include <array>
#include <cmath>

#include "actors/BusinessUnlockComponent.h"
#include "actors/EnemyComponent.h"
#include "actors/PlayerComponent.h"
#include "economy/DoorComponent.h"
#include "economy/ItemComponent.h"
#include "app/GameSession.h"
#include "app/state/StateBlocks.h"
#include "app/state/StateJson.h"
#include "economy/CellUnlockComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/Bootstrap.h"
#include "framework/PlayerDataInstaller.h"
#include "framework/UIManager.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "tutorial/TutorialSystem.h"

namespace app {

namespace {

using nlohmann::json;
using namespace Source::Scripts;
using state::Vec;

// Lists only the entries the map holds, and a map that was never created gives {} and not null.
// `value` turns each entry into its JSON.
template <class E, class V, class F>
json ByName(const std::optional<std::map<E, V>>& map, F value) {
    json out = json::object();
    if (map)
        for (const auto& [k, v] : *map) out[ToString(k)] = value(v);
    return out;
}

// Every type of the list, a type never bought at level 0.
template <class E, std::size_t N>
json Levels(const std::optional<std::map<E, int>>& map, const std::array<E, N>& types) {
    json out = json::object();
    for (const E type : types) {
        int level = 0;
        // A missing map and a missing key both end at level 0. find is used as the map is const
        // and must not gain entries from being read.
        if (map)
            if (const auto it = map->find(type); it != map->end()) level = it->second;
        out[ToString(type)] = level;
    }
    return out;
}

// The same two fields that SetPlayerCommand accepts for a zone or a cell.
json Paid(int dollars, bool unlocked) { return {{"currentDollars", dollars}, {"isUnlocked", unlocked}}; }

// unclaimedReward, soundOn and musicOn are reported here but are not fields that set knows, so
// sending this whole block back is refused. A field renamed here must be renamed in
// SetPlayerCommand's Read as well.
json Player(const PlayerData& p) {
    return {
        {"dollars", p.DollarsAmount()},
        {"knives", p.KnifeAmount()},
        {"things", p.ThingsAmount()},
        {"zones", ByName(p.zoneData.zonesDictionary, [](const Zone& z) { return Paid(z.currentDollars, z.isUnlocked); })},
        {"cells", ByName(p.cellsData.cellsDictionary, [](const Cell& c) { return Paid(c.currentDollars, c.isUnlocked); })},
        {"playerUpgrades", Levels(p.playerUpgradesData.upgradesDictionary, kPlayerUpgradeTypes)},
        {"productionUpgrades", Levels(p.productionUpgradesData.upgradesDictionary, kProductionUpgradeTypes)},
        {"rank", p.playerRankData.currentRank},
        {"points", p.playerRankData.points},
        {"unclaimedReward", p.playerRankData.unclaimedReward},
        {"cellsUnlocked", p.cellsUnlocked},
        {"firstLaunch", p.firstLaunch},
        {"vibrationsOn", p.vibrationsOn},
        {"soundOn", p.soundOn},
        {"musicOn", p.musicOn},
        {"canSpawnNewLootInCells", p.canSpawnNewLootInCells},
    };
}

json Modifiers(const std::map<PlayerUpgradeType, float>& modifiers) {
    json out = json::object();
    // Rounded to four decimals as a double, to keep the float's noise out of the JSON: 1.15f
    // widens to 1.14999998, which times 1e4 rounds to 11500 and gives 1.15.
    for (const auto& [type, value] : modifiers)
        out[ToString(type)] = std::round(static_cast<double>(value) * 1e4) / 1e4;
    return out;
}

// `dangerous`: it would hit back now, at the player's rank (not how its level was rolled).
json Enemies(const platform::Scene& scene) {
    // Read once, so all enemies in the report are judged against the same rank.
    const int rank = state::PlayerRank();
    json out = json::array();
    // Levels are reported one higher than Level() returns, so 0 reads as 1. "active" tells the
    // enemies in play from those switched off.
    for (const Components::EnemyComponent* e : scene.FindComponents<Components::EnemyComponent>(true))
        out.push_back({{"name", e->Object().Name()},
                       {"level", e->Level() + 1},
                       {"dangerous", e->HitsBack(rank)},
                       {"health", e->Health()},
                       {"fullHealth", e->FullHealth()},
                       {"position", Vec(e->Node().Position())},
                       {"active", e->Object().ActiveInHierarchy()}});
    return out;
}

json Cells(const GameData& g) {
    json out = json::array();
    // Every pointer in prisonCells is used unchecked and must not be null; the door, the unlock
    // component and its text may be.
    for (const Components::PrisonCellComponent* c : g.prisonCells) {
        // A cell without a door reports "locked" as false. The countdown is rounded to
        // thousandths: 2.34567 becomes 2.346.
        json cell = {{"name", c->Object().Name()},
                     {"needBuy", c->NeedBuy()},
                     {"items", c->lootItems.size()},
                     {"locked", c->door && c->door->IsLocked()},
                     {"countdown", std::round(static_cast<double>(c->TimeToSpawnItems()) * 1000.0) / 1000.0}};
        // Where to stand to buy it, while it is for sale.
        if (const Components::CellUnlockComponent* u = c->UnlockComponent(); u && u->Object().ActiveInHierarchy())
            cell["unlockPoint"] = {{"position", Vec(u->Node().Position())},
                                   {"label", u->countText ? json(u->countText->Text()) : json(nullptr)}};
        // Moved, as it is not used again. A cell not for sale has no "unlockPoint" key at all,
        // while a sale point without a text has a null label.
        out.push_back(std::move(cell));
    }
    return out;
}

// "barrier" and "prisoner" are false both when the object is missing and when it is switched off.
json Business(const Components::BusinessUnlockComponent& b) {
    return {{"entrance", Vec(b.Node().Position())},
            {"barrier", b.blocker && b.blocker->ActiveSelf()},
            {"prisoner", b.joinPrisoner && b.joinPrisoner->ActiveSelf()}};
}

// The loot items out of the pool: lying, falling or flying.
json Loot(const platform::Scene& scene) {
    json out = json::array();
    // Asks without the `true` that Enemies and Buttons pass, so that pooled items stay out.
    for (const Components::ItemComponent* i : scene.FindComponents<Components::ItemComponent>())
        out.push_back({{"type", ToString(i->LootType())}, {"reward", i->Reward()}, {"position", Vec(i->Node().Position())}});
    return out;
}

// What a long run watches for growth: live routines and tweens.
json Counts(platform::Engine& engine) {
    return {{"routines", engine.Routines().Count()}, {"tweens", engine.Tweens().Count()}};
}

json Screens() {
    json open = json::array();
    // Keeps the order of the manager's list; an empty array means no screen is open.
    for (const Corvane::UIScreen* s : Corvane::UIManager::uiScreens())
        if (s->IsOpen()) open.push_back(s->Object().Name());
    return open;
}

json Buttons(const platform::Scene& scene) {
    json out = json::array();
    // Hidden buttons are listed too, so a test can tell a button that is not shown from one that
    // does not exist.
    for (const platform::UIButton* b : scene.FindComponents<platform::UIButton>(true))
        out.push_back({{"name", b->Object().Name()}, {"shown", b->Shown()}, {"pressable", b->Pressable()}});
    return out;
}

// What could not be read of the stored records (or was read otherwise than stored), the
// player's first, then the tutorial's, then whether progress is being saved.
std::string SaveNotice(const platform::Scene& scene, const platform::PreferencesStore& store) {
    std::string notice;
    // Skips empty texts and puts one space between the others: "A", "" and "B" give "A B".
    const auto add = [&](const std::string& problem) {
        if (problem.empty()) return;
        notice += (notice.empty() ? "" : " ") + problem;
    };
    if (const auto* installer = scene.FindFirst<Corvane::PlayerDataInstaller>()) {
        add(installer->LoadProblem());
        add(installer->LoadNotice());
    }
    // The tutorial may be absent from the scene, or present without its data controller; both are
    // passed over.
    if (const auto* tutorial = scene.FindFirst<Tutorial::TutorialSystem>(); tutorial && tutorial->dataController)
        add(tutorial->dataController->LoadProblem());
    add(store.Notice());
    return notice;
}

// The blocks that show the game as a player sees it, beside the records above.
void AddBlocks(json& out, const platform::Scene& scene, const GameData& g) {
    // These keys must differ from those StateReport sets itself, as an assignment to an existing
    // key replaces its block.
    out["tutorial"] = state::Tutorial(scene, g);
    out["hud"] = state::Hud();
    out["windows"] = state::Windows();
    out["popUps"] = state::PopUps(g);
    out["safe"] = state::Safe(g);
    out["couriers"] = state::Couriers(g);
    out["doors"] = state::Doors(g);
    out["zonePoints"] = state::ZonePoints(g);
    out["lootPool"] = state::LootPool(scene, g);
    out["camera"] = state::Camera();
    out["combat"] = state::Combat(scene, g);
    out["objects"] = state::Objects(scene, g);
    out["gameState"] = state::GameStates();
}

}  // namespace

json StateReport(GameSession& session) {
    platform::Scene& scene = session.GetEngine().GetScene();
    // Rounded to microseconds: 12.3456789 becomes 12.345679.
    json state = {{"time", std::round(session.Time() * 1e6) / 1e6}};
    if (const PlayerData* p = Corvane::Bootstrap::PlayerData()) state["player"] = Player(*p);
    // Everything inside needs GameData. Without it the keys are missing, which differs from a null
    // value.
    if (const GameData* g = Corvane::Bootstrap::GameData()) {
        state["canMove"] = g->CanMove();
        state["upgradeModifiers"] = Modifiers(g->upgradeModifiers);
        // Without a player component, position, facing, health and fullHealth are left out
        // together.
        if (const Components::PlayerComponent* p = g->playerComponent) {
            state["position"] = Vec(p->Node().Position());
            state["facing"] = Vec(p->Node().Forward());
            state["health"] = p->Health();
            state["fullHealth"] = p->fullHealth;
        }
        // null means that no cell is current; a missing key means that there was no GameData to
        // ask.
        state["currentCell"] = g->currentPrisonCell ? json(g->currentPrisonCell->Object().Name()) : json(nullptr);
        // The cells as they stand in the scene; what has been paid for them is in the "cells" of
        // the "player" block.
        state["cells"] = Cells(*g);
        if (g->businessUnlockComponent) state["business"] = Business(*g->businessUnlockComponent);
        state["productionLines"] = state::ProductionLines(*g);
        AddBlocks(state, scene, *g);
    }
    // From here on the blocks come from the scene and the session, so they are present even before
    // there is GameData.
    state["enemies"] = Enemies(scene);
    state["loot"] = Loot(scene);
    state["screens"] = Screens();
    state["buttons"] = Buttons(scene);
    state["analytics"] = session.Analytics().EventsOfThisSession();
    state["sounds"] = session.Audio().Played();
    state["counts"] = Counts(session.GetEngine());
    // The key exists only when there is something to tell, so its presence alone signals a problem
    // or a notice.
    if (const std::string notice = SaveNotice(scene, session.Preferences()); !notice.empty()) state["saveNotice"] = notice;
    return state;
}

json PlayerReport(const PlayerData& player) { return Player(player); }

}  // namespace app
