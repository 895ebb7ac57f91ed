/*
 * Feeds broken data files to the level and tutorial loaders and checks that the refusal names the
 * place at fault, then builds the shipped level and inspects the running scene. The refusal tests
 * share one path: a fresh folder copied from the shipped tables, one file in it replaced or
 * removed, a load, and a look at the ContentError text. The scene tests load the level first,
 * build it through a scene callback in an engine, and step frames before they look at objects,
 * paths or triggers. Bootstrap, UIManager and the interaction bus are reached through static
 * calls, so the state seen through them belongs to the engine alive at that moment.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "actors/ArrowComponent.h"
#include "actors/EnemyComponent.h"
#include "actors/SpawnPointComponent.h"
#include "economy/PrisonCellComponent.h"
#include "platform/physics/BoxCollider.h"
#include "content/ContentError.h"
#include "content/Level.h"
#include "content/LevelNavigation.h"
#include "content/TutorialNodes.h"
#include "framework/Bootstrap.h"
#include "framework/UIManager.h"
#include "model/GameData.h"
#include "model/GameUI.h"
#include "model/InteractionEventBus.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/TempDir.h"
#include "platform/ui/UIText.h"
#include "production/JoinBusinessSystem.h"
#include "production/PlayerUpgradePointComponent.h"
#include "tutorial/TutorialSteps.h"
#include "tutorial/TutorialSystem.h"

namespace {

// An assets folder holding one level file, the shipped tables and the tutorial.
struct Assets {
    // Tests spoil the copies in this folder, so the shipped files stay as they are. The loaders
    // read from its path, so the Assets object has to live until the load has returned or thrown.
    TempDir dir;
    // The temporary stream is destroyed at the end of its statement, which closes the file, so the
    // level is complete on disk before a loader opens it.
    explicit Assets(const std::string& level) {
        std::ofstream(dir.path / "level.json") << level;
        // Copying a directory without options creates the target and takes the files directly
        // inside it, but not the contents of subfolders. A table moved into a nested folder would
        // need the recursive option here. A failed copy throws and ends the test.
        std::filesystem::copy(std::filesystem::path(CELLBLOCK_ASSETS_DIR) / "config", dir.path / "config");
        std::filesystem::copy(std::filesystem::path(CELLBLOCK_ASSETS_DIR) / "tutorial", dir.path / "tutorial");
    }
};

// A level with its one player, and the objects given.
std::string WithPlayer(const std::string& objects) {
    // The player takes index 0, so the first object a test passes is reported as objects[1] and
    // the second as objects[2]. With an empty string no comma is added, and the result is the
    // smallest level these tests load successfully.
    return R"({"objects": [{"prefab": "player", "name": "Player"})" + (objects.empty() ? "" : ", " + objects) + "]}";
}

// Turns a load into a string that can be compared: the refusal's text, or "loaded" when nothing
// was thrown. Only ContentError is caught, so another kind of exception escapes and fails the
// test, which keeps a stray parser or file system error from passing as a proper refusal.
std::string LoadError(const std::string& level) {
    Assets assets(level);
    try {
        content::Level::Load(assets.dir.path);
    } catch (const content::ContentError& e) {
        return e.what();
    }
    // No expected refusal starts with this word, so a broken level that loads after all cannot
    // match its case.
    return "loaded";
}

}  // namespace

// Each case spoils one thing in an otherwise small level and pairs it with the start of the
// message it must give. The prefix runs from the file through the object's index and name to the
// field, so a change in how any of these is written shows up here.
TEST(LevelLoader, RefusesABrokenLevelFileNamingTheFileTheObjectAndTheField) {
    // The large numbers fail at different stages. 1e400 is beyond a double and is refused while
    // the JSON is parsed; 1e39 fits a double but not a float, whose largest value is about 3.4e38,
    // so it gets as far as the field's own check. There a coordinate is refused for its range and
    // the fov for not being finite.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\"objects\": [", "assets/level.json: line 1: not valid JSON"},
        {"{\"objects\": [{\"at\": [1e400, 0, 0]}]}",
         "assets/level.json: field 'at': a number too large ([json.exception.out_of_range.406] number overflow "
         "parsing '1e400')"},
        {"{\"floor\": []}", "assets/level.json: field 'floor': is not a known field here"},
        {WithPlayer(R"({"prefab": "camera"})"), "assets/level.json: objects[1]: field 'name': missing"},
        {WithPlayer(R"({"prefab": "jail", "name": "Cell9"})"),
         "assets/level.json: objects[1] 'Cell9': field 'prefab': 'jail' is not a prefab of the game"},
        {WithPlayer(R"({"prefab": "camera", "name": "A"}, {"prefab": "camera", "name": "A"})"),
         "assets/level.json: objects[2]: field 'name': 'A' is used twice"},
        {WithPlayer(R"({"prefab": "camera", "name": "Cam", "at": [1, 2]})"),
         "assets/level.json: objects[1] 'Cam': field 'at': expected an array of 3 numbers"},
        {WithPlayer(R"({"prefab": "camera", "name": "Cam", "fov": 500})"),
         "assets/level.json: objects[1] 'Cam': field 'fov': must be between 1 and 179, is 500"},
        {WithPlayer(R"({"prefab": "camera", "name": "Cam", "follow": "Nobody"})"),
         "assets/level.json: objects[1] 'Cam': field 'follow': names 'Nobody', which the level does not have"},
        {WithPlayer(R"({"prefab": "npcPoint", "name": "W", "zone": "Roof"})"),
         "assets/level.json: objects[1] 'W': field 'zone': 'Roof' is not a zone"},
        {R"({"objects": []})", "assets/level.json: field 'objects': needs exactly one player, has 0"},
        {R"({"floors": [{"name": "F", "zone": "Moon", "from": [0, 0], "to": [1, 1]}], "objects": [{"prefab": "player", "name": "P"}]})",
         "assets/level.json: floors[0] 'F': field 'zone': 'Moon' is not a zone (MainZone, Business, Yard)"},
        {R"({"walls": [{"from": [3, 3], "to": [3, 3]}], "objects": [{"prefab": "player", "name": "P"}]})",
         "assets/level.json: walls[0]: field 'to': the wall has no length"},
        {WithPlayer(R"({"prefab": "cell", "name": "C", "needBuy": true})"),
         "assets/level.json: objects[1] 'C': field 'cellType': a cell to buy needs its record: Cell1 to Cell4"},
        {WithPlayer(R"({"prefab": "cell", "name": "C", "cellType": "Cell9"})"),
         "assets/level.json: objects[1] 'C': field 'cellType': 'Cell9' is not a cell type"},
        {WithPlayer(R"({"prefab": "cell", "name": "C", "cellType": "Cell1"}, {"prefab": "cell", "name": "D", "cellType": "Cell1"})"),
         "assets/level.json: objects[2] 'D': field 'cellType': 'Cell1' belongs to another cell already"},
        // Numbers a float cannot hold, places beyond the level's range, a level too large to bake.
        {R"({"objects": [{"prefab": "player", "name": "P", "at": [1e39, 0, 0]}]})",
         "assets/level.json: objects[0] 'P': field 'at': coordinates must be within -10000 and 10000 m, is 1e+39"},
        {WithPlayer(R"({"prefab": "camera", "name": "Cam", "at": [0, -10001, 0]})"),
         "assets/level.json: objects[1] 'Cam': field 'at': coordinates must be within -10000 and 10000 m, is -10001"},
        {WithPlayer(R"({"prefab": "camera", "name": "Cam", "fov": 1e39})"),
         "assets/level.json: objects[1] 'Cam': field 'fov': expected a finite number"},
        {R"({"floors": [{"name": "F", "zone": "Yard", "from": [0, 0], "to": [14, 1.8e19]}], "objects": [{"prefab": "player", "name": "P"}]})",
         "assets/level.json: floors[0] 'F': field 'to': coordinates must be within -10000 and 10000 m, is 1.8e+19"},
        {R"({"floors": [{"name": "F", "zone": "Yard", "from": [0, 0], "to": [14, 10000]}], "objects": [{"prefab": "player", "name": "P"}]})",
         "assets/level.json: floors[0] 'F': field 'to': takes the level to 10000 m across; the navigation mesh is baked over 400 m at most"},
        {R"({"floors": [{"name": "F", "zone": "Yard", "from": [0, 0], "to": [10, 10]}], "walls": [{"name": "W", "from": [0, 0], "to": [0, 399.9]}], "objects": [{"prefab": "player", "name": "P"}]})",
         "assets/level.json: walls[0] 'W': field 'to': takes the level to 400 m across"},
        {R"({"floors": [{"name": "F", "zone": "Yard", "from": [0, 0], "to": [14, 0]}], "objects": [{"prefab": "player", "name": "P"}]})",
         "assets/level.json: floors[0] 'F': field 'to': the floor has no area"},
        {WithPlayer(R"({"prefab": "productionLines", "name": "Lines", "lines": [{"name": "L0"}, {"name": "L0", "at": [0, 0, 5]}]})"),
         "assets/level.json: objects[1] 'Lines': lines[1]: field 'name': 'L0' is used twice"},
        {WithPlayer(R"({"prefab": "productionLines", "name": "Lines", "lines": [{"name": "Player"}]})"),
         "assets/level.json: objects[1] 'Lines': lines[0]: field 'name': 'Player' is used twice"},
    };
    // rfind with position 0 can match only at the very start, so it gives 0 for a message that
    // begins with the expected text and npos otherwise. That lets a case list just the part that
    // matters. The streamed LoadError runs a second load, but only when the expectation has
    // failed.
    for (const auto& [level, message] : cases) EXPECT_EQ(LoadError(level).rfind(message, 0), 0u) << LoadError(level);

}

// The folder may be anywhere (--assets): a missing file is named by the path the game tried.
TEST(LevelLoader, AMissingDataFileIsNamedByThePathActuallyRead) {
    // Each round builds a new folder, so exactly one file is absent at a time and the message
    // cannot be about one removed in an earlier round.
    for (const char* file : {"level.json", "config/zones.json", "config/rank.json", "tutorial/nodes.json"}) {
        Assets assets(WithPlayer(""));
        const std::filesystem::path missing = assets.dir.path / file;
        std::filesystem::remove(missing);
        try {
            content::Level::Load(assets.dir.path);
            // A non-fatal failure, so the remaining files are still tried.
            ADD_FAILURE() << file << " loaded";
        } catch (const content::ContentError& e) {
            // The whole text is compared here, not just its start, because the full path is the
            // point of the test.
            EXPECT_EQ(std::string(e.what()), missing.string() + ": cannot be read (missing or not permitted)");
        }
    }
}

// The level is padded with trailing spaces, which JSON permits, so the two files differ in size
// alone and the refusal cannot come from their content.
TEST(LevelLoader, ADataFileOverFourMegabytesIsRefusedUnread) {
    const std::string level = WithPlayer("");
    // 4 * 1024 * 1024 is 4194304 bytes. A file of exactly that size must load, and one byte more
    // gives the 4194305 in the message, which pins the limit as inclusive.
    const std::size_t limit = 4 * 1024 * 1024;
    EXPECT_EQ(LoadError(level + std::string(limit - level.size(), ' ')), "loaded") << "4 MB is still a data file";
    EXPECT_EQ(LoadError(level + std::string(limit + 1 - level.size(), ' ')),
              "assets/level.json: too large (4194305 bytes; a data file holds at most 4 MB)");
}

TEST(LevelLoader, TheShippedLevelBuildsAndStartsIntoTheGameStateWithTheHudShowingTheAmounts) {
    // Declared outside the engine's block because the scene callback captures it by reference; the
    // level must outlive the engine that builds from it.
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    {
        platform::Engine engine;
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        // A frame is stepped after the load, so the game state and the texts are checked on a
        // running scene and not on one just built.
        engine.Frame(1.0f / 60);
        EXPECT_EQ(Corvane::Bootstrap::GetCurrentGamestateID(), Corvane::GameStateID::Game);
        auto* hud = Corvane::UIManager::GetUIScreen<Source::Scripts::UI::GameUI>();
        EXPECT_TRUE(hud->IsOpen());
        const platform::SceneObject* money = engine.GetScene().Find("MoneyCounter.Text");
        ASSERT_NE(money, nullptr);
        EXPECT_EQ(money->GetComponent<platform::UIText>()->Text(), "0$");
        // The counter has to exist and be switched off, so Find is expected to return an object
        // that is not active. Its result is used directly here, while the objects looked up into a
        // pointer are asserted first.
        EXPECT_FALSE(engine.GetScene().Find("KnivesCounter")->ActiveSelf()) << "hidden until the business";
        EXPECT_NE(engine.GetScene().Find("Blocker.MainZone"), nullptr);
        const platform::SceneObject* point = engine.GetScene().Find("PlayerUpgradePoint");
        ASSERT_NE(point, nullptr);
        EXPECT_NE(point->GetComponent<Source::Scripts::Components::PlayerUpgradePointComponent>(), nullptr);
        const Source::Scripts::GameData& game = *Corvane::Bootstrap::GameData();
        // These counts are those of the shipped level and its tables. A change to the number of
        // cells, the loot pool or the pop-ups has to be matched here. The pool count also shows
        // that no loot has been handed out: a piece lying in a cell would leave fewer than 200.
        EXPECT_EQ(game.prisonCells.size(), 6u);
        EXPECT_EQ(game.lootPool.size(), 200u) << "a new player's cells stay empty";
        EXPECT_EQ(engine.GetScene().Find("PopUpCanvas")->Children().size(), 15u);
    }
}

TEST(LevelLoader, RefusesAnEnemyTableThatCannotServeTheRoll) {
    // The first table has rows for levels 0 and 1 only, and the refusal asks for level 2, so a gap
    // at the end of the table is caught at load and not when an enemy is rolled. The second and
    // third tables lack rows too, yet are refused for the bad row itself: row checks come before
    // the check for completeness.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"settings": [{"level": 0, "health": 50}, {"level": 1, "health": 90}]})",
         "assets/config/enemy_settings.json: field 'settings': needs a row for level 2"},
        {R"({"settings": [{"level": 0, "health": 0}]})",
         "assets/config/enemy_settings.json: settings[0]: field 'health': must be between 1 and 1000000, is 0"},
        {R"({"settings": [{"level": 0}, {"level": 0}]})",
         "assets/config/enemy_settings.json: settings[1]: field 'level': 0 has a row already"},
        {R"({"rows": []})", "assets/config/enemy_settings.json: field 'rows': is not a known field here"},
    };
    for (const auto& [table, message] : cases) {
        Assets assets(WithPlayer(""));
        // Opening the stream truncates the copied table, so the case's text replaces it entirely.
        // The level and the other tables remain good, which leaves this file as the only cause of
        // a refusal.
        std::ofstream(assets.dir.path / "config" / "enemy_settings.json") << table;
        try {
            content::Level::Load(assets.dir.path);
            ADD_FAILURE() << "loaded " << table;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(LevelLoader, RefusesAPlayerUpgradeTableTheWindowCannotSell) {
    // A good table of two levels. The first carries the price of moving on to the second; the last
    // has no price because nothing follows it. The one-level tables below omit it for the same
    // reason.
    const std::string weapon = R"({"type": "Weapon", "upgrades": [{"modifier": 10, "nextUpgradePrice": 50}, {"modifier": 15}]})";
    const std::string speed = R"({"type": "Speed", "upgrades": [{"modifier": 1.5}]})";
    const std::string health = R"({"type": "Health", "upgrades": [{"modifier": 100}]})";
    // Joins the given tables into one file in the order passed, with a comma before each table but
    // the first. That order sets the index in the message: in {weapon, speed, health, weapon} the
    // repeated table is upgradeConfigs[3].
    const auto file = [](const std::vector<std::string>& tables) {
        std::string s = R"({"upgradeConfigs": [)";
        for (std::size_t i = 0; i < tables.size(); ++i) s += (i ? ", " : "") + tables[i];
        return s + "]}";
    };
    const std::string at = "assets/config/player_upgrades.json: ";
    // Some cases break two rules, and so fix which is reported first. The file holding only
    // 'Armour' also lacks all three required tables, but its unknown type is named. Leaving out
    // nextUpgradePrice is refused on upgrades[0] of two, though the same omission is accepted on a
    // last level.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {file({weapon, speed}), at + "field 'upgradeConfigs': needs a table for Health"},
        {file({weapon, speed, health, weapon}), at + "upgradeConfigs[3]: field 'type': Weapon has a table already"},
        {file({R"({"type": "Armour", "upgrades": [{"modifier": 1}]})"}),
         at + "upgradeConfigs[0]: field 'type': 'Armour' is not an upgrade (Weapon, Speed, Health)"},
        {file({R"({"type": "Weapon", "upgrades": []})", speed, health}),
         at + "upgradeConfigs[0]: field 'upgrades': needs 1 to 100 levels, has 0"},
        {file({R"({"type": "Weapon", "upgrades": [{"modifier": 10}, {"modifier": 15}]})", speed, health}),
         at + "upgradeConfigs[0]: upgrades[0]: field 'nextUpgradePrice': missing"},
        {file({weapon, R"({"type": "Speed", "upgrades": [{"modifier": 0}]})", health}),
         at + "upgradeConfigs[1]: upgrades[0]: field 'modifier': must be between 0.05 and 600, is 0"},
        {file({weapon, speed, R"({"type": "Health", "upgrades": [{"nextUpgradePrice": 5}]})"}),
         at + "upgradeConfigs[2]: upgrades[0]: field 'modifier': missing"},
        {file({weapon, speed, R"({"type": "Health", "upgrades": [{"modifier": 100, "nextUpgradePrice": -1}, {"modifier": 150}]})"}),
         at + "upgradeConfigs[2]: upgrades[0]: field 'nextUpgradePrice': must be between 0 and 1000000000, is -1"},
    };
    for (const auto& [table, message] : cases) {
        Assets assets(WithPlayer(""));
        std::ofstream(assets.dir.path / "config" / "player_upgrades.json") << table;
        try {
            content::Level::Load(assets.dir.path);
            ADD_FAILURE() << "loaded " << table;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(LevelLoader, RefusesEconomyValuesOutsideTheirLimits) {
    // Each file holds a single field, so the message must be about that field and not about the
    // others it leaves out. The zero values sit just under the lower limits of 0.1 and 1, and the
    // last case shows that a misspelt setting is refused, not ignored.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"spawnCellTime": 0})", "assets/config/economy.json: field 'spawnCellTime': must be between 0.1 and 3600"},
        {R"({"lootPoolSize": 0})", "assets/config/economy.json: field 'lootPoolSize': must be between 1 and 5000, is 0"},
        {R"({"poolSize": 10})", "assets/config/economy.json: field 'poolSize': is not a known field here"},
    };
    for (const auto& [table, message] : cases) {
        Assets assets(WithPlayer(""));
        std::ofstream(assets.dir.path / "config" / "economy.json") << table;
        try {
            content::Level::Load(assets.dir.path);
            ADD_FAILURE() << "loaded " << table;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

// A value a table cannot do without is refused when left out or written as null (an exchange
// rate read as 0 sold everything for nothing), and a number no double holds names its field.
TEST(LevelLoader, RefusesAConfigFileLackingARequiredValueOrHoldingANumberTooLarge) {
    // One spoiled table: the file's name under config, its entire new content, and the start of
    // the refusal expected for it.
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // A field left out and a field set to null must give the same "missing" message. In the last
    // two cases the number is beyond a double, whose largest value is about 1.8e308, so parsing
    // itself fails; the message then names the field but no zones[0] index.
    const Case cases[] = {
        {"exchange.json", R"({"exchanges": [{"type": "Things"}, {"type": "Knife", "count": 20}]})",
         "assets/config/exchange.json: exchanges[0]: field 'count': missing"},
        {"exchange.json", R"({"exchanges": [{"type": "Things", "count": 5}, {"type": "Knife", "count": null}]})",
         "assets/config/exchange.json: exchanges[1]: field 'count': missing"},
        {"exchange.json", R"({"exchanges": [{"type": "Things", "count": 5}, {"type": null, "count": 20}]})",
         "assets/config/exchange.json: exchanges[1]: field 'type': missing"},
        {"economy.json", R"({"spawnCellTime": 1e400})", "assets/config/economy.json: field 'spawnCellTime': a number too large"},
        {"zones.json", R"({"zones": [{"type": "Yard", "price": -1e999}]})", "assets/config/zones.json: field 'price': a number too large"},
    };
    for (const Case& c : cases) {
        Assets assets(WithPlayer(""));
        std::ofstream(assets.dir.path / "config" / c.file) << c.text;
        try {
            content::Level::Load(assets.dir.path);
            ADD_FAILURE() << "loaded " << c.text;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

// A level the navigation cannot be baked for does not run without it: the scene load stops
// the game with a message, as a broken data file does.
TEST(LevelLoader, ALevelWithoutANavigationMeshIsRefusedNotRun) {
    {
        platform::Engine engine;
        platform::NavigationWorld navigation;
        // The baker is built from the engine and the navigation world, so both are declared before
        // it. Locals are destroyed in reverse order, so the baker also goes before the two it was
        // given.
        content::LevelNavigation baker(engine, navigation);
        engine.AddService(navigation);
        engine.AddService(baker);
        engine.RegisterScene(0, [](platform::Scene& s) { s.CreateObject("Wall.Alone"); });  // no floor to bake
        // The load and the first frame are both inside the try, so the test holds whichever of the
        // two raises the refusal.
        try {
            engine.LoadScene(0);
            engine.Frame(1.0f / 60);
            ADD_FAILURE() << "the scene ran without a navigation mesh";
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("assets/level.json: floors: no navigation mesh could be baked", 0), 0u)
                << e.what();
        }
        // The refusal must not leave a half-made mesh that path queries could still use.
        EXPECT_EQ(navigation.Mesh(), nullptr);
    }
}

TEST(LevelLoader, TheCellsLeaveEveryCorridorSpawnAndWaypointReachableAndTheirRoomsWalkable) {
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    {
        platform::Engine engine;
        platform::NavigationWorld navigation;
        content::LevelNavigation baker(engine, navigation);
        engine.AddService(navigation);
        engine.AddService(baker);
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        engine.Frame(1.0f / 60);
        ASSERT_NE(navigation.Mesh(), nullptr);
        const platform::Scene& scene = engine.GetScene();
        // The paths below are asked for from where the player is placed, so a target counts as
        // reachable only if a new player could walk there.
        const glm::vec3 start = scene.Find("Player")->Node().Position();
        // Three spawns belonging to cells, then four corridor spawns and six waypoints from the
        // loops, 13 targets in all. The names are looked up in the scene as they stand, so
        // renaming one of these objects in the level means changing it here.
        std::vector<std::string> targets = {"CellA.Spawn5", "CellB.Spawn5", "Cell2.Spawn1"};
        for (int i = 1; i <= 4; ++i) targets.push_back("Spawn.Corridor" + std::to_string(i));
        for (int i = 1; i <= 6; ++i) targets.push_back("Waypoint.Corridor" + std::to_string(i));
        for (const std::string& name : targets) {
            const glm::vec3 to = scene.Find(name)->Node().Position();
            const platform::NavPath path = navigation.Mesh()->FindPath(start, to);
            EXPECT_EQ(path.status, platform::NavPathStatus::Complete) << name;
            // Multiplying by (1, 0, 1) drops the height, so only the distance on the floor counts.
            // A last corner at (2.1, 0, 7.2) for a target at (2, 0.5, 7) is about 0.22 away and
            // passes, although the heights differ by 0.5.
            EXPECT_LT(glm::distance(path.corners.back() * glm::vec3(1, 0, 1), to * glm::vec3(1, 0, 1)), 0.3f) << name;
        }
    }
}

namespace {

// Keeps the order of the steps and any repeats, since the tests compare the list as a sequence.
std::vector<std::string> StepNames(const Source::Scripts::Tutorial::TutorialNode& node) {
    std::vector<std::string> names;
    for (const auto& step : node.Steps()) names.push_back(step->ClassName());
    return names;
}

}  // namespace

TEST(TutorialNodesLoader, TheDebugStepsHaveANodeOfTheirOwnThatTheShippedTutorialDoesNotList) {
    // The file is named because the debug steps are kept apart; the call without a name further
    // down loads the tutorial the game ships with.
    const auto debug = content::TutorialNodes::Load(CELLBLOCK_ASSETS_DIR, "debug_nodes.json");
    ASSERT_EQ(debug->nodes.size(), 1u);
    EXPECT_EQ(debug->nodes[0]->Key(), "Debug");
    EXPECT_EQ(StepNames(*debug->nodes[0]), (std::vector<std::string>{"TestStep1", "TestStep2", "TestStep3"}));

    const auto shipped = content::TutorialNodes::Load(CELLBLOCK_ASSETS_DIR);
    std::vector<std::string> steps;
    for (const auto& node : shipped->nodes) {
        EXPECT_NE(node->Key(), "Debug");
        for (const std::string& name : StepNames(*node)) steps.push_back(name);
    }
    // The steps are strung together across the nodes, so moving a step from one node to the next
    // passes as long as the overall order holds. ArrowToShopTutorialStep is rightly there twice,
    // fifth and ninth: once for selling things and once for knives.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "LetsMakeMoneyTutorialStep", "ShowLockPrisonCellTutorialStep", "UnlockSpawnLootTutorialStep",
                         "NewLootTutorialStep", "ArrowToShopTutorialStep", "WaitUnlockMainZoneTutorialStep",
                         "BringLootTutorialStep", "TakeKnivesTutorialStep", "ArrowToShopTutorialStep"}))
        << "the nine steps in their analytics order, and no debug step";
}

TEST(TutorialNodesLoader, RefusesABrokenTutorialFileNamingTheNodeTheStepAndTheField) {
    const std::string at = "assets/tutorial/debug_nodes.json: ";
    // TestStep4 is an unknown step, while TestStep2 is a known one given a field it does not take.
    // The last case shows that a node without steps is refused at the node, so its message has no
    // steps index.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"nodes": [{"key": "Debug", "steps": [{"step": "TestStep4"}]}]})",
         at + "nodes[0] 'Debug': steps[0]: field 'step': 'TestStep4' is not a tutorial step of the game"},
        {R"({"nodes": [{"key": "Debug", "steps": [{"step": "TestStep2", "text": "hold"}]}]})",
         at + "nodes[0] 'Debug': steps[0]: field 'text': is not a known field here"},
        {R"({"nodes": [{"key": "Debug", "steps": []}]})", at + "nodes[0] 'Debug': field 'steps': needs at least one step"},
    };
    for (const auto& [file, message] : cases) {
        Assets assets(WithPlayer(""));
        std::ofstream(assets.dir.path / "tutorial" / "debug_nodes.json") << file;
        try {
            // The tutorial loader is called directly, with the file's name, so the refusal is
            // tested without building or loading a level. Assets still asks for a level, and the
            // smallest one will do.
            content::TutorialNodes::Load(assets.dir.path, "debug_nodes.json");
            ADD_FAILURE() << "loaded " << file;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

// The shipped level as the tutorial meets it: each hint's object is shown, and the character
// can walk to where its step ends through the zones the earlier steps had it open.
TEST(LevelLoader, TheTutorialsHintsPointAtShownObjectsTheCharacterCanWalkTo) {
    using namespace Source::Scripts::Tutorial;
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    {
        platform::Engine engine;
        platform::NavigationWorld navigation;
        content::LevelNavigation baker(engine, navigation);
        engine.AddService(navigation);
        engine.AddService(baker);
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        engine.Frame(1.0f / 60);
        const platform::Scene& scene = engine.GetScene();
        TutorialSystem& tutorial = *scene.FindFirst<TutorialSystem>();
        const glm::vec3 start = scene.Find("Player")->Node().Position();
        // Checks one hint: the target exists, has the expected name, is shown, and a path from the
        // player's first position ends within the given distance of it on the floor. The path may
        // stop short of the object's centre, so closeness is tested and not the path's status.
        // Mesh() is asked for at each call, so a later hint is checked against the navigation of
        // that moment. A failed ASSERT leaves only this lambda, and the test goes on.
        const auto hint = [&](const platform::SceneObject* target, const char* name, float within) {
            ASSERT_NE(target, nullptr) << name;
            EXPECT_EQ(target->Name(), name);
            EXPECT_TRUE(target->ActiveInHierarchy()) << name;
            const glm::vec3 to = target->Node().Position();
            const platform::NavPath path = navigation.Mesh()->FindPath(start, to);
            ASSERT_FALSE(path.corners.empty()) << name;
            EXPECT_LT(glm::distance(path.corners.back() * glm::vec3(1, 0, 1), to * glm::vec3(1, 0, 1)), within) << name;
        };

        // The steps are made and begun by hand, not played through in order, so each hint can be
        // checked without acting out the ones before it.
        ArrowToShopTutorialStep sellThings(Source::Scripts::LootType::Things);  // 5: every zone still closed
        sellThings.Begin(tutorial);
        hint(sellThings.target, "ThingsShop", 3.5f);
        const platform::SceneObject& arrow = Corvane::Bootstrap::GameData()->arrowComponent->Object();
        EXPECT_EQ(arrow.Name(), "Arrow");
        EXPECT_TRUE(arrow.ActiveInHierarchy()) << "the character's own arrow shows the way";

        // Switching the blocker off stands in for buying the zone. The frame after it lets the
        // running systems take in the change before the next path is looked for.
        scene.Find("Blocker.MainZone")->SetActive(false);  // 6 and 7 need the main zone open
        engine.Frame(1.0f / 60);
        BringLootTutorialStep bringLoot(StepTexts{"Bring things", "OK"});
        bringLoot.Begin(tutorial);
        hint(bringLoot.target, "ProductionLine0", 5.0f);
        // This one step is checked twice. Before the business is joined its target is the
        // entrance; after the join the same object must point at the knife shop.
        ArrowToShopTutorialStep sellKnives(Source::Scripts::LootType::Knife);  // 9
        sellKnives.Begin(tutorial);
        hint(sellKnives.target, "BusinessEntrance", 3.5f);

        // A new player starts with 0$, so the money is provided before the join is asked for.
        Corvane::Bootstrap::PlayerData()->DollarsAmount(1000000);
        scene.FindFirst<Source::Scripts::Systems::JoinBusinessSystem>()->JoinBusiness();
        engine.Frame(1.0f / 60);
        // Called by hand because this step was created by the test. The update is what moves the
        // target from BusinessEntrance to KnifeShop; without it the step would still hold the
        // target chosen in Begin.
        sellKnives.OnUpdate();
        hint(sellKnives.target, "KnifeShop", 3.5f);
    }
}

namespace {

// A trigger's footprint on the floor, in world axes.
struct Footprint {
    std::string name;
    // Kept so that Below can tell whether two triggers belong to the same object tree. It points
    // into the scene and is valid only while the engine is alive.
    const platform::SceneNode* node;
    // The second component holds the world z, not the height: min.y and max.y are the near and far
    // edges on the floor.
    glm::vec2 min, max;
};

// Takes a box in the node's own space, carries its eight corners into the world and keeps the
// smallest rectangle around them. For a turned node that rectangle is larger than the real
// outline: a 2 by 2 box turned by 45 degrees measures about 2.83 each way. The overlap check can
// therefore be too strict for such a box, but does not miss a real overlap.
Footprint FootprintOf(const std::string& name, const platform::SceneNode& node, glm::vec3 center, glm::vec3 size) {
    const glm::mat4 m = node.LocalToWorld();
    // The limits start inside out, so the first corner replaces both of them.
    Footprint f{name, &node, glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (int i = 0; i < 8; ++i) {
        // The three lowest bits of i choose the side on x, y and z, so 0 to 7 visits each corner
        // once. With centre (0, 1, -3) and size (6, 2, 6), i = 5 gives plus, minus, plus: the
        // corner (3, 0, 0).
        const glm::vec3 corner = center + size * 0.5f * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const glm::vec4 w = m * glm::vec4(corner, 1.0f);
        f.min = glm::min(f.min, glm::vec2(w.x, w.z));
        f.max = glm::max(f.max, glm::vec2(w.x, w.z));
    }
    return f;
}

bool Overlap(const Footprint& a, const Footprint& b) {
    constexpr float kSlack = 0.01f;  // touching edges do not count [Units: m]
    // The rectangles must overlap by more than the slack on both axes. With a ending at x = 2, a b
    // that starts at 2 is apart, since 2 < 1.99 fails, while one that starts at 1.98 overlaps on
    // that axis.
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack &&
           b.min.y < a.max.y - kSlack;
}

// Climbs from the parent, so a node is not below itself, and a node without a parent is below
// nothing.
bool Below(const platform::SceneNode* node, const platform::SceneNode* ancestor) {
    for (const platform::SceneNode* n = node->Parent(); n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

// The shipped level as a new player meets it: no trigger of one object reaches into another's
// (a take point inside the join window's trigger opens the offer), every cell's trigger stays in
// its room (walking the corridor takes nothing from an unbought cell), the corridor's enemies
// are never stronger than a new player and none stands beside the first cell to buy.
TEST(LevelLoader, TheShippedLevelKeepsTriggersApartCellsInsideAndTheCorridorSafeForANewPlayer) {
    namespace C = Source::Scripts::Components;
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    {
        platform::Engine engine;
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        const platform::Scene& scene = engine.GetScene();
        std::vector<Footprint> triggers;
        scene.ForEachObject([&](platform::SceneObject& o) {
            // Cells are left out here because the next pass measures them from their component's
            // own fields. Enemies move about, so where their triggers stand at the start says
            // nothing about the layout.
            if (o.GetComponent<C::PrisonCellComponent>() || o.GetComponent<C::EnemyComponent>()) return;
            const auto* box = o.GetComponent<platform::BoxCollider>();
            // Only trigger boxes count, since solid colliders may touch. The names drop characters
            // and carried items; the test goes by prefix, so whatever begins with one of these
            // words is not compared.
            if (box && box->IsTrigger() && !o.Name().starts_with("Player") && !o.Name().starts_with("Courier") &&
                !o.Name().starts_with("Enemy") && !o.Name().starts_with("Prisoner") && !o.Name().starts_with("Item"))
                triggers.push_back(FootprintOf(o.Name(), o.Node(), box->Center(), box->Size()));
        }, true);
        scene.ForEachObject([&](platform::SceneObject& o) {
            const auto* cell = o.GetComponent<C::PrisonCellComponent>();
            if (!cell) return;
            const Footprint inside = FootprintOf(o.Name(), o.Node(), cell->centerCollider, cell->sizeCell);
            // Both boxes go through the cell's own node, so they are turned and moved together and
            // the comparison holds for a cell facing any quarter turn. In the cell's space the
            // room runs from -3 to 3 on x and from -6 to 0 on z.
            const Footprint room = FootprintOf("room", o.Node(), {0, 1, -3}, {6, 2, 6});  // the prefab's room
            EXPECT_TRUE(inside.min.x >= room.min.x - 0.01f && inside.max.x <= room.max.x + 0.01f &&
                        inside.min.y >= room.min.y - 0.01f && inside.max.y <= room.max.y + 0.01f)
                << o.Name() << "'s trigger leaves its room";
            for (const Footprint& t : triggers) {
                // A trigger that hangs under the cell is part of it and may lie within its area.
                if (Below(t.node, &o.Node())) continue;
                EXPECT_FALSE(Overlap(inside, t)) << o.Name() << " and " << t.name;
            }
        }, true);
        // Guards the loops around it: if the filter let nothing through, there would be no pairs
        // to compare and the test would pass without checking anything.
        ASSERT_GT(triggers.size(), 10u);
        for (std::size_t i = 0; i < triggers.size(); ++i)
            for (std::size_t j = i + 1; j < triggers.size(); ++j) {
                const Footprint &a = triggers[i], &b = triggers[j];
                // A parent and its child form one object and may overlap. Since j starts after i,
                // each pair is met once: 12 triggers make 66 pairs.
                if (Below(a.node, b.node) || Below(b.node, a.node)) continue;
                EXPECT_FALSE(Overlap(a, b)) << a.name << " and " << b.name;
            }
        // The cell block is where a new player walks; only the yard and the business may hold
        // enemies stronger than the player.
        const glm::vec3 firstUnlock = scene.Find("Cell1.Unlock")->Node().Position();
        int corridor = 0;
        scene.ForEachObject([&](platform::SceneObject& o) {
            const auto* point = o.GetComponent<C::SpawnPointComponent>();
            if (!point) return;
            const glm::vec3 at = o.Node().Position();
            // The line z = 10 separates the cell block from the other zones in the shipped level.
            // If the level is moved along z, this number has to follow; the count of four spawn
            // points below notices when it does not.
            const bool inCellBlock = at.z < 10.0f;
            if (inCellBlock) ++corridor;
            EXPECT_FALSE(inCellBlock && point->CanDangerous()) << o.Name() << " may make a dangerous enemy";
            // Reads as "if it can be dangerous, then it is in the yard or the business". This goes
            // by the zone the point declares, while the check before it goes by where the point
            // stands, so a wrong zone and a wrong place are each caught.
            EXPECT_TRUE(!point->CanDangerous() || point->ZoneType() == Source::Scripts::ZoneType::Yard ||
                        point->ZoneType() == Source::Scripts::ZoneType::Business)
                << o.Name();
            EXPECT_GT(glm::distance(at, firstUnlock), 3.0f) << o.Name() << " beside the first cell to buy";
        }, true);
        EXPECT_EQ(corridor, 4);
        // The prisoners have no part in the spawn point check, so their distance from the first
        // unlock is measured separately.
        for (const char* name : {"Prisoner1", "Prisoner2"})
            EXPECT_GT(glm::distance(scene.Find(name)->Node().Position(), firstUnlock), 3.0f) << name;
    }
}

namespace {

// Every happening the game can publish or raise, each with a payload of its kind: every type
// of the bus, then every event of the bootstrap.
void PublishEveryHappening(const std::function<void(const std::string&, const std::function<void()>&)>& each) {
    using namespace Source::Scripts::Systems::Event_System;
    using Source::Scripts::LootType;
    // The payloads live in this function and the lambdas keep only pointers to them, so the
    // callback has to raise a happening before it returns and must not store it for later.
    const LootEventData loot(LootType::Money, 5);
    const ZoneOpenEventData zone(Source::Scripts::ZoneType::Business);
    const SpawnLootEventData spawn(glm::vec3(0.0f), LootType::Money, 1, true, false, nullptr);
    const PopUpEventData popUp(LootType::Money, glm::vec3(0.0f), 5, false);
    const ProductionUpgradeEventData production(Source::Scripts::ProductionUpgradeType::Employee);
    const PlayerUpgradeEventData upgrade(Source::Scripts::PlayerUpgradeType::Weapon);
    const CameraMoveEventData camera(nullptr);
    // Types without data of their own get a null payload. The list is written by hand: a new bus
    // type needs a row here, or neither half of the test below will try it.
    const std::vector<std::pair<InteractionEventType, const IEventData*>> happenings = {
        {InteractionEventType::Loot, &loot},
        {InteractionEventType::ZoneUnlock, &zone},
        {InteractionEventType::SpawnLoot, &spawn},
        {InteractionEventType::DefeatEnemy, nullptr},
        {InteractionEventType::PopUp, &popUp},
        {InteractionEventType::SaleAnything, nullptr},
        {InteractionEventType::ProductionUpgrade, &production},
        {InteractionEventType::PlayerUpgrade, &upgrade},
        {InteractionEventType::CameraMove, &camera},
        {InteractionEventType::RankUp, nullptr},
    };
    for (const auto& [type, payload] : happenings)
        each("bus type " + std::to_string(static_cast<int>(type)),
             [type = type, payload = payload] { InteractionEventBus::Publish(type, payload); });
    using Corvane::Bootstrap;
    using Corvane::GameStateID;
    // The accessor is called inside the lambda, so if fetching the event is what throws, it
    // happens when the test raises it and not while this list is being walked.
    each("GamePreStartEvent", [] { Bootstrap::GamePreStartEvent().Invoke(); });
    each("GameStartEvent", [] { Bootstrap::GameStartEvent().Invoke(); });
    each("GameEndEvent", [] { Bootstrap::GameEndEvent().Invoke(); });
    each("SaveEvent", [] { Bootstrap::SaveEvent().Invoke(); });
    each("StateEnterEvent", [] { Bootstrap::StateEnterEvent().Invoke(GameStateID::Game); });
    each("StateExitEvent", [] { Bootstrap::StateExitEvent().Invoke(GameStateID::Game); });
}

}  // namespace

// Nothing but the engine ends a game, and no Reset follows: whatever listened in it must be
// gone with it (under AddressSanitizer a listener left behind is a use of freed memory).
// With no engine there is no game to tell; a new engine is a game that never heard the old one.
TEST(LevelLoader, AGameEndedWithItsEngineLeavesNoListenerBehind) {
    const content::Level level = content::Level::Load(CELLBLOCK_ASSETS_DIR);
    {
        platform::Engine engine;
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        engine.LoadScene(0);
        // Sixty frames of 1/60 s make one second of play, so listeners added after the first frame
        // are registered too before the engine is destroyed.
        for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
        // Asserted so that the test means something: a game that never got started would have few
        // listeners to leave behind.
        ASSERT_EQ(Corvane::Bootstrap::GetCurrentGamestateID(), Corvane::GameStateID::Game);
    }
    // The engine went away at the end of the block above, so each raise must be refused with a
    // logic_error and not be silently dropped or reach a listener of the old game.
    PublishEveryHappening([](const std::string& what, const std::function<void()>& raise) {
        EXPECT_THROW(raise(), std::logic_error) << what;
    });
    // No scene is loaded into this engine, so nothing has been asked to listen. Raising must work
    // again, and a listener found afterwards could only come from the ended game.
    platform::Engine next;
    PublishEveryHappening([](const std::string& what, const std::function<void()>& raise) {
        EXPECT_NO_THROW(raise()) << what;
    });
    EXPECT_FALSE(Corvane::Bootstrap::SaveEvent().HasListeners());
    // Checked after the publishing round, so it also shows that publishing to a type nobody
    // listens to leaves no entry in the bus.
    EXPECT_TRUE(Source::Scripts::Systems::Event_System::InteractionEventBus::Events().empty());
}
