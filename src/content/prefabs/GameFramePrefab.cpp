// The frame of every level: the bootstrap with its installers, the screens, and the two
// states with their systems in the order their start-up needs.
#include "content/Prefabs.h"

#include <memory>

#include "content/TutorialNodes.h"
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
#include "actors/PlayerRankSystem.h"
#include "actors/MoveCameraSystem.h"
#include "content/prefabs/Templates.h"
#include "economy/OpenShopsSystem.h"
#include "economy/SafeGetSystem.h"
#include "economy/ShopSystem.h"
#include "economy/UnlockZonesSystem.h"
#include "economy/UnlockPrisonCellsSystem.h"
#include "economy/LootInteractSystem.h"
#include "economy/LootSpawnSystem.h"
#include "economy/PopUpSystem.h"
#include "economy/SearchPrisonCellsSystem.h"
#include "production/DoorControlSystem.h"
#include "model/systems/LoadingSystem.h"
#include "tutorial/StartTutorialSystem.h"
#include "tutorial/TutorialSystem.h"
#include "model/systems/SetPlayerConfigSystem.h"
#include "model/systems/SettingSystem.h"
#include "production/JoinBusinessSystem.h"
#include "production/PlayerUpgradesSystem.h"
#include "production/CustomerSystem.h"
#include "production/ProductionSystem.h"
#include "production/ProductionUpgradesSystem.h"

namespace content {

namespace {

using platform::SceneObject;

// The tutorial steps this scene plays: they go with the scene.
struct TutorialStepsOwner : platform::Component {
    // Keeps the copied nodes alive: the tutorial system on the same object holds only raw pointers
    // to them, which would dangle if this were dropped first.
    std::shared_ptr<TutorialNodes> nodes;
};

// Puts the bootstrap and its installers on one root object and fills them from the level's tables.
void BuildBootstrap(LevelBuild& b) {
    SceneObject& root = b.scene->CreateObject("Bootstrap");
    // Stores the address of the config inside the tables, not a copy, so the tables must outlive
    // the bootstrap.
    root.AddComponent<Corvane::Bootstrap>().config = &b.tables->gameConfig;
    // Must name a state that BuildStates creates; the LoadingState object carries this same id.
    root.AddComponent<Corvane::GameStateInstaller>().firstGameState = Corvane::GameStateID::Loading;
    root.AddComponent<Corvane::PlayerDataInstaller>().limits = b.tables->SaveLimits();
    root.AddComponent<Corvane::InjectionsInstaller>().additionalInjections = b.tables->Injections();
    auto& cameras = root.AddComponent<Corvane::CameraInstaller>();
    cameras.scaleFOV = true;
    cameras.allCameras = true;
}

// Gives each system an object of its own under the state and returns the new component, so the
// caller can set its fields right after. The systems become children in the order of the calls, so
// moving a call moves the system.
template <class T>
T& System(LevelBuild& b, SceneObject& state, const std::string& name) {
    return b.scene->CreateObject(name, &state).AddComponent<T>();
}

// Creates the Loading and Game states and records both in the build context for other steps. It
// copies the enemy, item and pop-up templates out of that context, so they must be set before this
// runs; a template set later would not reach the systems.
void BuildStates(LevelBuild& b) {
    using namespace Source::Scripts::Systems;
    SceneObject& loading = b.scene->CreateObject("LoadingState");
    loading.AddComponent<Corvane::GameStateComponent>(Corvane::GameStateID::Loading);
    System<LoadingSystem>(b, loading, "LoadingSystem");
    b.loadingState = &loading;

    // The Game state's systems, in the order their start-up needs: the player's modifiers and
    // health first; doors wired before the cells lock or unlock them; the loot pool filled
    // before the first fill asks for items; cells bought or locked after their first fill.
    SceneObject& game = b.scene->CreateObject("GameState");
    game.AddComponent<Corvane::GameStateComponent>(Corvane::GameStateID::Game);
    b.gameState = &game;
    System<SetPlayerConfigSystem>(b, game, "SetPlayerConfigSystem");
    auto& settings = System<SettingSystem>(b, game, "SettingSystem");
    // Each pair is ordered on, then off. The size, 140 x 140, is that of the toggle buttons in the
    // settings corner, which are built showing the "on" sprite.
    settings.vibrationSprites = {platform::SpriteRef{"button_vibration_on", {140, 140}},
                                 platform::SpriteRef{"button_vibration_off", {140, 140}}};
    settings.soundSprites = {platform::SpriteRef{"button_sound_on", {140, 140}},
                             platform::SpriteRef{"button_sound_off", {140, 140}}};
    settings.musicSprites = {platform::SpriteRef{"button_music_on", {140, 140}},
                             platform::SpriteRef{"button_music_off", {140, 140}}};
    System<CharacterMovementSystem>(b, game, "CharacterMovementSystem");
    auto& enemies = System<EnemySpawnSystem>(b, game, "EnemySpawnSystem");
    // The template is the object to spawn from; the tag below says where the spawned enemies go.
    // It has to match the tag ReadGameFrame puts on the "Enemies" object, so change both together.
    enemies.enemyComponent = b.enemyTemplate;
    enemies.enemyParentTag = "Enemies";

    // A reference into the tables; the single values are copied into the systems below.
    const EconomyValues& values = b.tables->economy;
    System<DoorControlSystem>(b, game, "DoorControlSystem");
    auto& loot = System<LootSpawnSystem>(b, game, "LootSpawnSystem");
    loot.itemTemplate = b.itemTemplate;
    loot.poolSize = values.lootPoolSize;
    System<SearchPrisonCellsSystem>(b, game, "SearchPrisonCellsSystem").spawnCellTime = values.spawnCellTime;
    auto& cells = System<UnlockPrisonCellsSystem>(b, game, "UnlockPrisonCellsSystem");
    // Cells have their own start price and spend modifier from the economy table, but share the
    // two dollar settings with the unlock zones. A change to zonePayment's dollar counts therefore
    // shows at cells and zones alike.
    cells.startPrice = values.cellStartPrice;
    cells.spendModifier = values.cellSpendModifier;
    cells.countDollarsToCreate = b.tables->zonePayment.countDollarsToCreate;
    cells.minimumDollarsCreated = b.tables->zonePayment.minimumDollarsCreated;
    auto& popUps = System<PopUpSystem>(b, game, "PopUpSystem");
    popUps.popUpTemplate = b.popUpTemplate;
    popUps.poolSize = values.popUpPoolSize;
    System<LootInteractSystem>(b, game, "LootInteractSystem");
    System<MoveCameraSystem>(b, game, "MoveCameraSystem");

    auto& zones = System<UnlockZonesSystem>(b, game, "UnlockZonesSystem");
    // Here the modifier also comes from zonePayment, unlike the cells' one above.
    zones.spendModifier = b.tables->zonePayment.spendModifier;
    zones.countDollarsToCreate = b.tables->zonePayment.countDollarsToCreate;
    zones.minimumDollarsCreated = b.tables->zonePayment.minimumDollarsCreated;
    System<SafeGetSystem>(b, game, "SafeGetSystem");
    // The exchange list is assigned once, while the level is built.
    System<ShopSystem>(b, game, "ShopSystem").exchanges = b.tables->exchanges;
    System<OpenShopsSystem>(b, game, "OpenShopsSystem");
    System<ProductionSystem>(b, game, "ProductionSystem");

    System<PlayerAttackSystem>(b, game, "PlayerAttackSystem");
    System<EnemyMovementSystem>(b, game, "EnemyMovementSystem");
    System<EnemyAttackSystem>(b, game, "EnemyAttackSystem");
    System<InteractiveEnemySystem>(b, game, "InteractiveEnemySystem");
    // Couriers take their home spots from the interactive enemies' start-up.
    System<CustomerSystem>(b, game, "CustomerSystem");
    // Kept in the build context so that other build steps can reach the respawn system.
    b.respawn = &System<RespawnPlayerSystem>(b, game, "RespawnPlayerSystem");
    System<PlayerUpgradesSystem>(b, game, "PlayerUpgradesSystem");
    System<ProductionUpgradesSystem>(b, game, "ProductionUpgradesSystem");
    System<PlayerRankSystem>(b, game, "PlayerRankSystem").rankDollarsReward = b.tables->rankDollarsReward;
    // After the loot pick-up and the rank: they hear a business joined in an earlier run.
    System<JoinBusinessSystem>(b, game, "JoinBusinessSystem");
    System<StartTutorialSystem>(b, game, "StartTutorialSystem");
}

}  // namespace

// Reads no fields and checks nothing; all the work waits in the returned step, which captures
// nothing and takes its input from the build context. The screens and templates come before the
// states because the systems are given what those calls leave in the context.
BuildStep ReadGameFrame(LevelParse&) {
    return [](LevelBuild& b) {
        BuildBootstrap(b);
        BuildScreens(b);
        BuildTemplates(b);
        // The parent for spawned enemies, made before the system that looks for it by tag.
        b.enemies = &b.scene->CreateObject("Enemies");
        b.enemies->Tag("Enemies");
        BuildStates(b);
        // The tutorial's runner with fresh copies of the nodes of assets/tutorial.
        platform::SceneObject& runner = b.scene->CreateObject("Tutorial");
        // The runner exists even in a level without a tutorial; its node list then stays empty.
        auto& tutorial = runner.AddComponent<Source::Scripts::Tutorial::TutorialSystem>();
        if (b.tutorial) {
            auto& owner = runner.AddComponent<TutorialStepsOwner>();
            // The copy is made for each build, so what one scene does to its nodes does not touch
            // the loaded ones.
            owner.nodes = b.tutorial->Copy();
            // Hands over the raw pointers in the order of the loaded list, while ownership stays
            // with the component above.
            for (const auto& node : owner.nodes->nodes) tutorial.nodes.push_back(node.get());
        }
    };
}

}  // namespace content
