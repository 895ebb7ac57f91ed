// The frame of every level: the bootstrap with its installers, the screens, and the two
// states with their systems in the order their start-up needs.
#include "content/Prefabs.h"
#include "content/prefabs/HudPrefab.h"
#include "framework/Bootstrap.h"
#include "framework/CameraInstaller.h"
#include "framework/GameStateComponent.h"
#include "framework/GameStateInstaller.h"
#include "framework/InjectionsInstaller.h"
#include "framework/PlayerDataInstaller.h"
#include "actors/CharacterMovementSystem.h"
#include "actors/EnemySpawnSystem.h"
#include "content/prefabs/Templates.h"
#include "economy/CellStartStatusSystem.h"
#include "economy/LootSpawnSystem.h"
#include "economy/PopUpSystem.h"
#include "economy/SearchPrisonCellsSystem.h"
#include "production/DoorControlSystem.h"
#include "model/systems/LoadingSystem.h"

namespace content {

namespace {

using platform::SceneObject;

void BuildBootstrap(LevelBuild& b) {
    SceneObject& root = b.scene->CreateObject("Bootstrap");
    root.AddComponent<Corvane::Bootstrap>().config = &b.tables->gameConfig;
    root.AddComponent<Corvane::GameStateInstaller>().firstGameState = Corvane::GameStateID::Loading;
    root.AddComponent<Corvane::PlayerDataInstaller>();
    root.AddComponent<Corvane::InjectionsInstaller>().additionalInjections = b.tables->Injections();
    auto& cameras = root.AddComponent<Corvane::CameraInstaller>();
    cameras.scaleFOV = true;
    cameras.allCameras = true;
}

template <class T>
T& System(LevelBuild& b, SceneObject& state, const std::string& name) {
    return b.scene->CreateObject(name, &state).AddComponent<T>();
}

void BuildStates(LevelBuild& b) {
    SceneObject& loading = b.scene->CreateObject("LoadingState");
    loading.AddComponent<Corvane::GameStateComponent>(Corvane::GameStateID::Loading);
    System<Source::Scripts::Systems::LoadingSystem>(b, loading, "LoadingSystem");
    b.loadingState = &loading;

    // The Game state's systems, in the order their start-up needs.
    SceneObject& game = b.scene->CreateObject("GameState");
    game.AddComponent<Corvane::GameStateComponent>(Corvane::GameStateID::Game);
    b.gameState = &game;
    System<Source::Scripts::Systems::CharacterMovementSystem>(b, game, "CharacterMovementSystem");
    auto& enemies = System<Source::Scripts::Systems::EnemySpawnSystem>(b, game, "EnemySpawnSystem");
    enemies.enemyComponent = b.enemyTemplate;
    enemies.enemyParentTag = "Enemies";
    using namespace Source::Scripts::Systems;
    const EconomyValues& values = b.tables->economy;
    // Doors are wired before the cells lock or unlock them; the pool is filled before the
    // first fill asks for items; the cells' start state follows their first fill.
    System<DoorControlSystem>(b, game, "DoorControlSystem");
    auto& loot = System<LootSpawnSystem>(b, game, "LootSpawnSystem");
    loot.itemTemplate = b.itemTemplate;
    loot.poolSize = values.lootPoolSize;
    System<SearchPrisonCellsSystem>(b, game, "SearchPrisonCellsSystem").spawnCellTime = values.spawnCellTime;
    System<CellStartStatusSystem>(b, game, "CellStartStatusSystem").startPrice = values.cellStartPrice;
    auto& popUps = System<PopUpSystem>(b, game, "PopUpSystem");
    popUps.popUpTemplate = b.popUpTemplate;
    popUps.poolSize = values.popUpPoolSize;
}

}  // namespace

BuildStep ReadGameFrame(LevelParse&) {
    return [](LevelBuild& b) {
        BuildBootstrap(b);
        BuildScreens(b);
        BuildTemplates(b);
        b.enemies = &b.scene->CreateObject("Enemies");
        b.enemies->Tag("Enemies");
        BuildStates(b);
    };
}

}  // namespace content
