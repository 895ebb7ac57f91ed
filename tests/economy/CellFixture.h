// The actors' scene with cells: a loot template and pool, and cells with a door, an unlock
// point and spawn points, run by the door, loot and cell systems the way the level orders them.
#pragma once

#include <string>
#include <vector>

#include "actors/ActorsFixture.h"
#include "economy/CellUnlockComponent.h"
#include "economy/DoorComponent.h"
#include "economy/ItemComponent.h"
#include "economy/LootSpawnSystem.h"
#include "economy/PrisonCellComponent.h"
#include "economy/SearchPrisonCellsSystem.h"
#include "framework/CollisionListener.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UIText.h"
#include "production/DoorControlSystem.h"

namespace test {

struct CellFixture : ActorsFixture {
    using Cell = Source::Scripts::Components::PrisonCellComponent;
    Source::Scripts::Systems::LootSpawnSystem* loot = nullptr;
    Source::Scripts::Systems::SearchPrisonCellsSystem* search = nullptr;

    CellFixture() {
        player.canSpawnNewLootInCells = true;
    }

    Source::Scripts::Components::ItemComponent& BuildItemTemplate() {
        auto& prefabs = scene.CreateObject("Prefabs");
        // The parent is switched off before the item is built under it, and the whole branch is
        // marked as a template at the end, once its components and model are in place.
        prefabs.SetActive(false);
        auto& o = scene.CreateObject("Item", &prefabs);
        auto& item = o.AddComponent<Source::Scripts::Components::ItemComponent>();
        item.rb = &o.AddComponent<platform::PhysicsBody>(true);
        item.coll = &o.AddComponent<platform::SphereCollider>(0.3f, true);
        auto& model = scene.CreateObject("Crate", &o);
        // The one crate stands in both lists, so an item shown as a thing has a model to show.
        item.thingsModels = {&model};
        item.allModels = {&model};
        scene.MarkAsTemplate(prefabs);
        return item;
    }

    // A cell at x along the x axis, its door at its origin and its points on its floor.
    Cell& AddCell(const std::string& name, float x, int points = 6, bool needBuy = false,
                  Source::Scripts::CellType type = Source::Scripts::CellType::None) {
        auto& root = scene.CreateObject(name);
        root.Node().Position({x, 0, 20});
        auto& cell = root.AddComponent<Cell>();
        root.AddComponent<platform::BoxCollider>(glm::vec3(1.0f), true);
        cell.needBuy = needBuy;
        auto& doorObject = scene.CreateObject(name + ".Door", &root);
        auto& door = doorObject.AddComponent<Source::Scripts::Components::DoorComponent>();
        door.door = &scene.CreateObject("Leaf", &doorObject).Node();
        door.doorColl = &scene.CreateObject("Solid", &doorObject).AddComponent<platform::BoxCollider>();
        // The solid part starts disabled, so the door does not block the way at first.
        door.doorColl->Enabled(false);
        door.trigger = &scene.CreateObject("Doorway", &doorObject).AddComponent<Corvane::CollisionListener>();
        door.polices = {&scene.CreateObject("Police", &doorObject)};
        door.timer = &scene.CreateObject("Timer", &doorObject);
        door.timerText = &door.timer->AddComponent<platform::UIText>();
        cell.door = &door;
        auto& unlock = scene.CreateObject(name + ".Unlock", &root);
        cell.unlockComponent = &unlock.AddComponent<Source::Scripts::Components::CellUnlockComponent>();
        cell.unlockComponent->type = type;
        cell.unlockComponent->countText = &unlock.AddComponent<platform::UIText>();
        for (int i = 0; i < points; ++i)
            cell.itemSpawnPositions.push_back(&scene.CreateObject(name + ".Spawn", &root).Node());
        // The points form a row 0.7 apart in the cell's own space. The default six get local x of
        // -2, -1.3, -0.6, 0.1, 0.8 and 1.5 at z -3, which is z 17 in the world since the root is
        // at z 20.
        for (int i = 0; i < points; ++i) cell.itemSpawnPositions[i]->LocalPosition({i * 0.7f - 2, 0, -3});
        // Cells are listed in the order of the AddCell calls.
        game.prisonCells.push_back(&cell);
        return cell;
    }

    // The door, loot and cell systems start in the level's order.
    void StartSystems(int poolSize = 40) {
        auto& doors = scene.CreateObject("DoorControlSystem").AddComponent<Source::Scripts::Systems::DoorControlSystem>();
        loot = &scene.CreateObject("LootSpawnSystem").AddComponent<Source::Scripts::Systems::LootSpawnSystem>();
        loot->itemTemplate = &BuildItemTemplate();
        loot->poolSize = poolSize;
        search = &scene.CreateObject("SearchPrisonCellsSystem")
                      .AddComponent<Source::Scripts::Systems::SearchPrisonCellsSystem>();
        // At Tick's default step of 0.02 s, 15 s takes 750 ticks.
        search->spawnCellTime = 15.0f;
        // All three systems are injected and have their settings before the first OnInit runs. The
        // OnInit calls then keep the same order: doors, loot, search.
        for (Corvane::GameSystem* s : std::vector<Corvane::GameSystem*>{&doors, loot, search}) Inject(*s);
        doors.OnInit();
        loot->OnInit();
        search->OnInit();
    }

    // One frame and the cell search's per-frame pass, as the Game state runs it.
    void Tick(float dt = 0.02f) {
        // The frame goes first, so the search pass sees the scene as this step left it. search is
        // dereferenced unchecked, so StartSystems must come before the first Tick.
        engine.Frame(dt);
        search->OnUpdate();
    }
};

}  // namespace test
