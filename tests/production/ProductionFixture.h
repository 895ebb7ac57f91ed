// A small workshop scene: the player with its interaction listener, a loot pool, production
// lines with give and take points, and the shared records, with systems injected and started
// the way the bootstrap does it. Triggers are entered by hand.
#pragma once

#include <string>
#include <vector>

#include "economy/ItemComponent.h"
#include "economy/StackComponent.h"
#include "model/InteractionEventBus.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/ParticleEffect.h"
#include "production/ProductionComponent.h"
#include "production/ProductionSystem.h"
#include "production/ProductionTrigger.h"
#include "support/PlayerFixture.h"

namespace test {

struct ProductionFixture : PlayerFixture {
    // Seconds a line needs for one knife. The tests state their waits as multiples of this, so
    // changing it moves them along, but the short extra waits for flights and shrinking stay
    // fixed.
    static constexpr float kWork = 3.0f;
    platform::SceneObject* pool = nullptr;
    platform::SceneObject* linesParent = nullptr;
    std::vector<Source::Scripts::Components::ProductionComponent*> lines;
    std::vector<platform::SceneObject*> givePoints;
    std::vector<platform::SceneObject*> takePoints;
    Source::Scripts::Systems::ProductionSystem* system = nullptr;
    // The targets of the camera events in the order they came, so a test can tell a move to a line
    // from the move back to the player.
    std::vector<platform::SceneNode*> cameraTargets;
    int lootPlaced = 0;
    int knivesTaken = 0;

    explicit ProductionFixture(int lineCount = 3) {
        listening += game.tutorialActions.OnLootPlaced.Subscribe([this] { ++lootPlaced; });
        listening += game.tutorialActions.OnKnivesTaken.Subscribe([this] { ++knivesTaken; });
        using namespace Source::Scripts::Systems::Event_System;
        listening += InteractionEventBus::Subscribe(InteractionEventType::CameraMove, [this](const IEventData* d) {
            cameraTargets.push_back(dynamic_cast<const CameraMoveEventData&>(*d).Target());
        });
        MakeCharacter();
        AddInteraction();
        pool = &scene.CreateObject("Pool");
        game.poolParent = &pool->Node();
        // Tests compare the pool's size with this 40: items shown on a pile or stack are missing
        // from it, and a full 40 means that everything has flown back.
        for (int i = 0; i < 40; ++i) game.lootPool.push_back(&MakeItem("Item" + std::to_string(i)));
        linesParent = &scene.CreateObject("Lines");
        for (int i = 0; i < lineCount; ++i) lines.push_back(&MakeLine(i));
        // Handed over only after the loop, so the system finds the full list when it starts. A
        // line's index here is also the Employee level that brings it in.
        game.productionComponents = lines;
        system = &scene.CreateObject("ProductionSystem").AddComponent<Source::Scripts::Systems::ProductionSystem>();
    }
    Source::Scripts::Components::ItemComponent& MakeItem(const std::string& name) {
        auto& o = scene.CreateObject(name, pool);
        auto& item = o.AddComponent<Source::Scripts::Components::ItemComponent>();
        // The order matters, as the lines below pick the models by index: 0 is the knife, 1 the
        // money and 2 the only thing model.
        for (const char* m : {"Knife", "Money", "Crate"}) item.allModels.push_back(&scene.CreateObject(m, &o));
        item.knifeModel = item.allModels[0];
        item.moneyModel = item.allModels[1];
        item.thingsModels = {item.allModels[2]};
        // Pool items wait inactive until something takes them out.
        o.SetActive(false);
        return item;
    }

    // Builds one line with its pile, knife stack and two trigger points, and records the points so
    // that givePoints[i] and takePoints[i] belong to lines[i].
    Source::Scripts::Components::ProductionComponent& MakeLine(int index) {
        const std::string name = "Line" + std::to_string(index);
        auto& o = scene.CreateObject(name, linesParent);
        o.Node().Position({static_cast<float>(index) * 5.0f, 0, 10});
        auto& line = o.AddComponent<Source::Scripts::Components::ProductionComponent>();
        line.workDelay = kWork;
        line.animator = &o.AddComponent<platform::AnimationController>();
        // Registers the line's own key, so the animator has the bool that shows whether the line
        // works.
        line.animator->AddBool(line.animatorKey);
        line.fx = &scene.CreateObject(name + ".Fx", &o).AddComponent<platform::ParticleEffect>("sleep", 1.0f, true);
        line.thingsTransform = &scene.CreateObject(name + ".Pile", &o).Node();
        line.knifesStack = &scene.CreateObject(name + ".Stack", &o).AddComponent<Source::Scripts::Components::StackComponent>();
        auto& give = scene.CreateObject(name + ".Give", &o);
        // The flag tells the two points apart: false is where things are delivered, true is where
        // knives are collected.
        give.AddComponent<Source::Scripts::Components::ProductionTrigger>(false);
        auto& take = scene.CreateObject(name + ".Take", &o);
        take.AddComponent<Source::Scripts::Components::ProductionTrigger>(true);
        auto& spot = scene.CreateObject(name + ".CourierSpot", &take);
        line.CourierLootingTransform(&spot.Node());
        givePoints.push_back(&give);
        takePoints.push_back(&take);
        return line;
    }

    // Separate from the constructor, so a test can first fill the production record or change a
    // stack's limits, which the system reads when it starts.
    void Start() {
        Inject(*system);
        system->OnInit();
    }
    // Writes the level straight into the record without an event, so a running system does not
    // react to it. The result of GetLevel is dropped; keep that call ahead of the line that
    // dereferences the dictionary.
    void Employee(int level) {
        player.productionUpgradesData.GetLevel(Source::Scripts::ProductionUpgradeType::Employee);
        (*player.productionUpgradesData.upgradesDictionary)[Source::Scripts::ProductionUpgradeType::Employee] = level;
    }
    // Passes the point's node to the player's listener directly. The character does not move, so
    // it can be inside a give point and a take point in turn without any travel time.
    void Enter(platform::SceneObject& o) { interact->OnTriggerEnter(o.Node()); }
    void Exit(platform::SceneObject& o) { interact->OnTriggerExit(o.Node()); }
};

}  // namespace test
