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
#include "actors/EnemyAttackSystem.h"
#include "actors/EnemyMovementSystem.h"
#include "actors/EnemySpawnSystem.h"
#include "actors/InteractiveEnemySystem.h"
#include "actors/RespawnPlayerSystem.h"
#include "actors/PlayerAttackSystem.h"
#include "actors/MoveCameraSystem.h"
#include "content/prefabs/Templates.h"
#include "economy/OpenShopsSystem.h"
#include "economy/SafeGetSystem.h"
#include "economy/ShopSystem.h"
#include "economy/UnlockZonesSystem.h"
#include "economy/CellStartStatusSystem.h"
#include "economy/LootSpawnSystem.h"
#include "economy/PopUpSystem.h"
#include "economy/SearchPrisonCellsSystem.h"
#include "production/DoorControlSystem.h"
#include "model/systems/LoadingSystem.h"
#include "model/systems/SetPlayerConfigSystem.h"
#include "model/systems/SettingSystem.h"
#include "production/PlayerUpgradesSystem.h"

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
    // The player's modifiers and health are set before any other system starts.
    System<Source::Scripts::Systems::SetPlayerConfigSystem>(b, game, "SetPlayerConfigSystem");
    auto& settings = System<Source::Scripts::Systems::SettingSystem>(b, game, "SettingSystem");
    settings.vibrationSprites = {platform::SpriteRef{"button_vibration_on", {100, 100}},
                                 platform::SpriteRef{"button_vibration_off", {100, 100}}};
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
    System<Source::Scripts::Systems::MoveCameraSystem>(b, game, "MoveCameraSystem");
    auto& zones = System<Source::Scripts::Systems::UnlockZonesSystem>(b, game, "UnlockZonesSystem");
    zones.spendModifier = b.tables->zonePayment.spendModifier;
    zones.countDollarsToCreate = b.tables->zonePayment.countDollarsToCreate;
    zones.minimumDollarsCreated = b.tables->zonePayment.minimumDollarsCreated;
    System<Source::Scripts::Systems::SafeGetSystem>(b, game, "SafeGetSystem");
    System<Source::Scripts::Systems::ShopSystem>(b, game, "ShopSystem").exchanges = b.tables->exchanges;
    System<Source::Scripts::Systems::OpenShopsSystem>(b, game, "OpenShopsSystem");
    System<Source::Scripts::Systems::PlayerAttackSystem>(b, game, "PlayerAttackSystem");
    System<Source::Scripts::Systems::EnemyMovementSystem>(b, game, "EnemyMovementSystem");
    System<Source::Scripts::Systems::EnemyAttackSystem>(b, game, "EnemyAttackSystem");
    System<Source::Scripts::Systems::InteractiveEnemySystem>(b, game, "InteractiveEnemySystem");
    b.respawn = &System<Source::Scripts::Systems::RespawnPlayerSystem>(b, game, "RespawnPlayerSystem");
    System<Source::Scripts::Systems::PlayerUpgradesSystem>(b, game, "PlayerUpgradesSystem");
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
