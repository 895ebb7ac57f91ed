// The protocol's commands for tests and tools: walk_to, set, restart and commit, on the real
// binary and the shipped level.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutomationProtocol.h"
#include "app/GameSession.h"
#include "e2e/HeadlessRun.h"
#include "framework/Base64.h"
#include "framework/Bootstrap.h"
#include "model/GameData.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"

namespace {

using e2e::json;
using e2e::RunGame;

// Marks the tutorial done, so its hints never hold the character in a run about something else.
void SkipTutorial(const std::filesystem::path& dataDir) {
    // The store works through the database, so the database is made first and destroyed last. Both
    // are gone when the function returns, so call this before the binary is started on the same
    // directory.
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
}

// Drops the height: distances in these tests are measured on the floor, along x and z. The start
// [0.0,0.0,-18.0] becomes (0, -18).
glm::vec2 Flat(const json& p) { return {p[0].get<float>(), p[2].get<float>()}; }

// Builds the line through the json library, so quotes or backslashes in the object's name are
// escaped. The timeout is in seconds of game time.
std::string WalkTo(const std::string& object, double timeout) {
    return json{{"cmd", "walk_to"}, {"object", object}, {"timeout", timeout}}.dump();
}

// One line, however the fields are written here.
std::string Set(const std::string& fields) { return json{{"cmd", "set"}, {"player", json::parse(fields)}}.dump(); }

// Finds a cell by name in a state answer. The result points into `state`, so it can be used only
// while that json lives and stays unchanged; an unknown name gives nullptr.
const json* Cell(const json& state, const std::string& name) {
    for (const json& c : state["cells"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// True when the state lists this screen among its screens; an empty list gives false.
bool Open(const json& state, const std::string& screen) {
    for (const json& s : state["screens"])
        if (s == screen) return true;
    return false;
}

}  // namespace

// Each case is a separate run from the start, with the state taken before the walk, right after it
// and one second later. The walk is then judged by its duration, its end point and whether the
// character stays put.
TEST(WalkTo, WalksFromTheStartToEachPlaceAroundTheWallsAndStopsTouchingIt) {
    struct Case {
        std::string line;
        glm::vec2 place;  // where it stands in the level [Units: m]
        float near;       // how close to it the character ends [Units: m]
        double within;    // game time the walk may take [Units: s]
        const char* currentCell;
    };
    // The limits leave room for the way round the walls. ThingsShop is about 25.1 m from the start
    // at (0, -18); less the 2.9 m allowed at the end, that is some 22 m, or 3.7 s in a straight
    // line at 6 m/s, against a limit of 7.5 s.
    const Case cases[] = {
        {WalkTo("Cell1.Unlock", 20), {-1.8f, -7}, 1.4f, 3.5, nullptr},
        {WalkTo("ThingsShop", 20), {10, 5}, 2.9f, 7.5, nullptr},  // reached at a corner
        {WalkTo("ZoneUnlock.MainZone", 20), {4, 7.5f}, 1.9f, 8.0, nullptr},
        {WalkTo("CellA", 20), {-7, -13}, 3.6f, 3.0, "CellA"},
        // In the back of CellA: the straight way is through its front wall, the path goes in by the door.
        {R"({"cmd":"walk_to","position":[-8,0,-14.5],"timeout":20})", {-8, -14.5f}, 0.3f, 4.5, "CellA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new directory for each case, so no walk begins with a record left by the one before.
        TempDir dir;
        SkipTutorial(dir.path / "data");
        const auto r = RunGame(dir.path / "data", {R"({"cmd":"state"})", c.line, R"({"cmd":"state"})",
                                                   R"({"cmd":"tick","seconds":1})", R"({"cmd":"state"})"});
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the EXPECT
        // checks below let the loop go on.
        ASSERT_EQ(r.exitCode, 0) << r.raw;
        // One answer for each line sent. The fixed indexes below depend on this, so it has to be
        // checked before they are used.
        ASSERT_EQ(r.answers.size(), 5u) << r.raw;
        const json& walk = r.answers[1];
        EXPECT_EQ(walk["ok"], true) << walk;
        EXPECT_EQ(walk["reached"], true) << walk;
        // The walk answers with the game clock at its end, not with a duration, so the clock from
        // the state before it is taken off.
        const double took = walk["time"].get<double>() - r.answers[0]["state"]["time"].get<double>();
        // Rules out a jump straight to the place. Even the nearest one, CellA, leaves about 5 m to
        // walk, which takes some 0.8 s at 6 m/s.
        EXPECT_GT(took, 0.5);
        EXPECT_LT(took, c.within);
        const json& there = r.answers[2]["state"];
        // Asking for the state does not move the clock, so this position is the one the walk ended
        // at.
        EXPECT_EQ(there["time"], walk["time"]);
        EXPECT_LE(glm::distance(Flat(there["position"]), c.place), c.near) << there["position"];
        // Outside a cell the state holds a JSON null. The null pointer is turned into one here,
        // because building a JSON string from a null `const char*` would be undefined behaviour.
        EXPECT_EQ(there["currentCell"], c.currentCell ? json(c.currentCell) : json(nullptr));
        // Compared exactly, after one more second of game time: a stick still pushed would have
        // carried the character on.
        EXPECT_EQ(r.answers[4]["state"]["position"], there["position"]) << "the stick is left at rest";
    }
}

// Running out of time is a normal answer with `reached` false, not an error, and the character
// stays as far along the way as it got.
TEST(WalkTo, GivesUpWhenItsTimeRunsOutHavingWalkedThatLong) {
    TempDir dir;
    SkipTutorial(dir.path / "data");
    const auto r = RunGame(dir.path / "data", {R"({"cmd":"state"})", WalkTo("ZoneUnlock.Yard", 1.5), R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 3u) << r.raw;
    const json& walk = r.answers[1];
    EXPECT_EQ(walk["reached"], false) << walk;
    // The tolerance is far below one frame of 1/60 s, so a walk that is a single frame too long or
    // too short fails here.
    EXPECT_NEAR(walk["time"].get<double>() - r.answers[0]["state"]["time"].get<double>(), 1.5, 1e-4);
    // The yard is about 27.4 m from the start, and 1.5 s at 6 m/s covers 9 m at most, so the walk
    // cannot arrive in time.
    const glm::vec2 yard(-10, 7.5f);
    const float before = glm::distance(Flat(r.answers[0]["state"]["position"]), yard);
    const float after = glm::distance(Flat(r.answers[2]["state"]["position"]), yard);
    // The gain is measured in a straight line, so the 3 m between 6 and the possible 9 allow for a
    // path that bends.
    EXPECT_GT(before - after, 6.0f) << "most of 1.5 s at 6 m/s towards it";
}

// All the bad requests go to one game between two state requests. Equal states at both ends then
// show that none of them had an effect.
TEST(WalkTo, ARequestItCannotCarryOutIsRefusedWithoutAFrame) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {WalkTo("Nowhere", 5), "no object named 'Nowhere'"},
        {WalkTo("KnifeShop", 5), "'KnifeShop' is not shown"},
        {WalkTo("MainCamera", 5), "'MainCamera' has no volume to walk to"},
        {WalkTo("Interaction", 5), "'Interaction' goes with the character"},
        {WalkTo("ProductionUpgradePoint", 5), "no path to 'ProductionUpgradePoint'"},
        {R"({"cmd":"walk_to","position":[-25,0,20],"timeout":5})", "no path to [-25.0,0.0,20.0]"},
        {R"({"cmd":"walk_to","position":[0,0,-30],"timeout":5})", "no walkable floor at [0.0,0.0,-30.0]"},
        {R"({"cmd":"walk_to","object":"Cell1"})", "missing field 'timeout'"},
        {R"({"cmd":"walk_to","object":"Cell1","timeout":"soon"})", "field 'timeout' must be a number"},
        {R"({"cmd":"walk_to","object":"Cell1","timeout":-1})", "field 'timeout' must be between 0 and 3600"},
        {R"({"cmd":"walk_to","timeout":5})", "give either 'object' or 'position'"},
        {R"({"cmd":"walk_to","object":"Cell1","position":[0,0,0],"timeout":5})", "give either 'object' or 'position'"},
        {R"({"cmd":"walk_to","object":7,"timeout":5})", "field 'object' must be a string"},
        {R"({"cmd":"walk_to","position":[0,0],"timeout":5})", "field 'position' must be an array of 3 numbers"},
        {R"({"cmd":"walk_to","position":[0,"up",0],"timeout":5})", "field 'position' must be an array of 3 numbers"},
    };
    // The stick is pushed before the first state, so a frame run by any refused request would move
    // the character as well as the clock and show up in the last state.
    std::vector<std::string> lines = {R"({"cmd":"stick","x":0,"y":1})", R"({"cmd":"state"})"};
    for (const auto& c : cases) lines.push_back(c.first);
    lines.push_back(R"({"cmd":"state"})");
    TempDir dir;
    SkipTutorial(dir.path / "data");
    const auto r = RunGame(dir.path / "data", lines);
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), lines.size()) << r.raw;
    // The first two answers belong to the stick and the first state, so case i is answered at i +
    // 2. The whole answer is compared, so an extra field fails too.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(r.answers[i + 2], (json{{"ok", false}, {"error", cases[i].second}})) << cases[i].first;
    EXPECT_EQ(r.answers.back(), r.answers[1]) << "no frame ran and nothing changed, the stick neither";
}

TEST(SetPlayer, MergesTheNamedFieldsIntoTheRecordAndTheNextRunHasThem) {
    TempDir dir;
    const auto data = dir.path / "data";
    const std::string fields = R"({"dollars":77,"things":3,"zones":{"MainZone":{"currentDollars":150,"isUnlocked":true}},
        "cells":{"Cell2":{"currentDollars":5}},"playerUpgrades":{"Weapon":2},"productionUpgrades":{"Employee":1},
        "rank":2,"points":4,"vibrationsOn":false})";
    auto r = RunGame(data, {Set(fields), R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 2u) << r.raw;
    ASSERT_EQ(r.answers[0]["ok"], true) << r.answers[0];
    const json player = r.answers[0]["player"];
    EXPECT_EQ(player, r.answers[1]["state"]["player"]) << "the answer is the record as the state shows it";
    EXPECT_EQ(player["dollars"], 77);
    EXPECT_EQ(player["things"], 3);
    EXPECT_EQ(player["knives"], 0) << "not named: kept";
    EXPECT_EQ(player["zones"]["MainZone"], json::parse(R"({"currentDollars":150,"isUnlocked":true})"));
    EXPECT_EQ(player["zones"]["Business"], json::parse(R"({"currentDollars":0,"isUnlocked":false})"));
    EXPECT_EQ(player["cells"]["Cell2"], json::parse(R"({"currentDollars":5,"isUnlocked":false})"));
    EXPECT_EQ(player["playerUpgrades"]["Weapon"], 2);
    EXPECT_EQ(player["playerUpgrades"]["Health"], 0);
    EXPECT_EQ(player["productionUpgrades"]["Employee"], 1);
    EXPECT_EQ(player["rank"], 2);
    EXPECT_EQ(player["points"], 4);
    EXPECT_EQ(player["vibrationsOn"], false);

    r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    EXPECT_EQ(r.answers.at(0)["state"]["player"], player) << "saved";
}

TEST(SetPlayer, RefusesUnknownFieldsAndWrongTypesChangingNothing) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"gold":1})", "unknown field 'gold'"},
        {R"({"dollars":50,"gold":1})", "unknown field 'gold'"},
        {R"({"dollars":"50"})", "field 'dollars' must be a whole number"},
        {R"({"dollars":7.5})", "field 'dollars' must be a whole number"},
        {R"({"dollars":-1})", "field 'dollars' must be between 0 and 2147483647"},
        {R"({"knives":3000000000})", "field 'knives' must be between 0 and 2147483647"},
        {R"({"firstLaunch":1})", "field 'firstLaunch' must be true or false"},
        {R"({"zones":{"Moon":{"isUnlocked":true}}})", "field 'zones.Moon': 'Moon' is not a zone (MainZone, Business, Yard)"},
        {R"({"zones":{"MainZone":{"isUnlocked":1}}})", "field 'zones.MainZone.isUnlocked' must be true or false"},
        {R"({"zones":{"Yard":true}})", "field 'zones.Yard' must be an object"},
        {R"({"cells":{"Cell1":{"open":true}}})", "unknown field 'cells.Cell1.open'"},
        {R"({"cells":{"None":{"isUnlocked":true}}})",
         "field 'cells.None': 'None' is not a cell to buy (Cell1, Cell2, Cell3, Cell4)"},
        {R"({"playerUpgrades":{"Weapon":true}})", "field 'playerUpgrades.Weapon' must be a whole number"},
        {R"({"playerUpgrades":{"Speed":9}})", "field 'playerUpgrades.Speed' must be between 0 and 8"},
        {R"({"productionUpgrades":{"Employee":2}})", "field 'productionUpgrades.Employee' must be between 0 and 1"},
        {R"({"playerUpgrades":{"Speed":-1}})", "field 'playerUpgrades.Speed' must be between 0 and 8"},
        // What the next start would refuse is refused here, by the same ranges.
        {R"({"cellsUnlocked":5})", "field 'cellsUnlocked' must be between 0 and 4"},
        {R"({"rank":300000000})", "field 'rank' must be between 0 and 250000000"},
        {R"({"points":2100000000})", "field 'points' must be between 0 and 2000000000"},
        {R"({"productionUpgrades":{"Weapon":1}})",
         "field 'productionUpgrades.Weapon': 'Weapon' is not a production upgrade (Courier, Employee)"},
        {R"(5)", "field 'player' must be an object"},
    };
    std::vector<std::string> lines = {Set(R"({"dollars":10})"), R"({"cmd":"state"})"};
    for (const auto& c : cases) lines.push_back(Set(c.first));
    lines.push_back(R"({"cmd":"set"})");
    lines.push_back(R"({"cmd":"state"})");
    TempDir dir;
    const auto r = RunGame(dir.path / "data", lines);
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), lines.size()) << r.raw;
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(r.answers[i + 2], (json{{"ok", false}, {"error", cases[i].second}})) << cases[i].first;
    EXPECT_EQ(r.answers[lines.size() - 2]["error"], "missing field 'player'");
    EXPECT_EQ(r.answers.back()["state"]["player"], r.answers[1]["state"]["player"]);
    EXPECT_EQ(r.answers.back()["state"]["player"]["dollars"], 10);
    EXPECT_EQ(r.answers[1]["state"]["player"]["productionUpgrades"], json::parse(R"({"Courier":0,"Employee":0})"))
        << "every type, one never bought at 0";
}

// A `set` changes the record at once but leaves the built scene as it was; `restart` builds the
// scene from the record. The states on both sides of the restart show this, and two walks then
// prove that the gate and the cell are really open.
TEST(Restart, BuildsThePrisonAgainFromTheRecordSoASetGameCanBePlayed) {
    TempDir dir;
    SkipTutorial(dir.path / "data");
    const auto r = RunGame(dir.path / "data",
                           {Set(R"({"zones":{"MainZone":{"currentDollars":150,"isUnlocked":true}},
                                   "cells":{"Cell1":{"currentDollars":20,"isUnlocked":true}},"cellsUnlocked":1})"),
                            R"({"cmd":"state"})", R"({"cmd":"restart"})", R"({"cmd":"state"})",
                            WalkTo("PlayerUpgradePoint", 20), R"({"cmd":"state"})",
                            R"({"cmd":"walk_to","position":[-7,0,-7],"timeout":20})", R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 8u) << r.raw;
    const json& before = r.answers[1]["state"];
    EXPECT_EQ((*Cell(before, "Cell1"))["locked"], true) << "the scene follows the record from the restart on";
    EXPECT_EQ(r.answers[2]["ok"], true);
    // The clock runs on through a restart instead of going back to zero, and the restart itself
    // takes exactly one frame of 1/60 s.
    EXPECT_NEAR(r.answers[2]["time"].get<double>(), before["time"].get<double>() + 1.0 / 60, 1e-6)
        << "the new game's first frame ran";
    const json& after = r.answers[3]["state"];
    EXPECT_EQ(after["player"]["zones"], before["player"]["zones"]);
    EXPECT_EQ(after["player"]["cells"], before["player"]["cells"]);
    EXPECT_EQ((*Cell(after, "Cell1"))["locked"], false);
    // A bought cell has nothing left to pay for, so the field is missing altogether rather than
    // null.
    EXPECT_FALSE(Cell(after, "Cell1")->contains("unlockPoint"));
    EXPECT_EQ(after["position"], json::parse("[0.0,0.0,-18.0]")) << "back at the start";
    EXPECT_EQ(r.answers[4]["reached"], true) << "through the open gate: " << r.answers[4];
    // The screen opens because the character has arrived at the upgrade point; no line in the
    // script asks for it.
    EXPECT_TRUE(Open(r.answers[5]["state"], "PlayerUpgradesScreen"));
    EXPECT_EQ(r.answers[6]["reached"], true) << "into the bought cell: " << r.answers[6];
    EXPECT_EQ(r.answers[7]["state"]["currentCell"], "Cell1");
}

// The tutorial is not marked done here, because its steps are what is being tested.
TEST(Restart, InTheMiddleOfTheTutorialGoesOnWithTheNewGamesSteps) {
    TempDir dir;
    const auto r = RunGame(dir.path / "data", {R"({"cmd":"restart"})", Set(R"({"dollars":5})"),
                                               R"({"cmd":"tick","seconds":0.5})", R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 4u) << r.raw;
    // The list is kept across the restart, so it holds both games in order. `tutorial_started` and
    // step 1 appear twice, `first_game_launch` once, and step 2 once, after the dollars are set in
    // the second game.
    EXPECT_EQ(r.answers[3]["state"]["analytics"],
              json::parse(R"(["first_game_launch","tutorial_started","tutorial_step1_LetsMakeMoney",
                              "tutorial_started","tutorial_step1_LetsMakeMoney","tutorial_step2_ShowCell"])"))
        << "the first step begins again in the new game and completes there once";
}

namespace {

constexpr const char* kTutorialDone = R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})";

// The game in this process, driven by protocol lines, so a test can reach into it between two
// lines (to run the loot pool dry).
struct InProcessGame {
    app::GameSession session;
    app::AutomationProtocol protocol{session};

    explicit InProcessGame(const std::filesystem::path& data) : session({data, CELLBLOCK_ASSETS_DIR}) {}
    json Ask(const std::string& line) {
        json answer = json::parse(protocol.Handle(line));
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer;
        return answer;
    }
    json State() { return Ask(R"({"cmd":"state"})")["state"]; }
    json Tick(double seconds) { return Ask(json{{"cmd", "tick"}, {"seconds", seconds}}.dump()); }
    // The protocol's restart; a dollar that was on its way into a zone or a cell is paid once,
    // neither lost nor paid again.
    void Restart();
};

// Every dollar the player has: in hand and paid into zones and cells.
int DollarsOwned(const json& player) {
    int sum = player["dollars"].get<int>();
    for (const char* kind : {"zones", "cells"})
        for (const auto& [name, paid] : player[kind].items()) sum += paid["currentDollars"].get<int>();
    return sum;
}

// "paid/price" as a point's label shows it.
std::pair<int, int> PaidOfPrice(const json& label) {
    const std::string text = label.get<std::string>();
    const auto slash = text.find('/');
    return {std::stoi(text.substr(0, slash)), std::stoi(text.substr(slash + 1))};
}

// A game a player could be in: no amount below 0, no coin landed that was not paid, no point
// paid past its price, and a point open once its record is.
void ExpectSane(const json& state) {
    const json& player = state["player"];
    for (const char* amount : {"dollars", "knives", "things"}) EXPECT_GE(player[amount].get<int>(), 0) << amount;
    for (const json& point : state["zonePoints"]) {
        const auto [paid, price] = PaidOfPrice(point["label"]);
        const json& record = player["zones"][point["zone"].get<std::string>()];
        EXPECT_LE(paid, record["currentDollars"].get<int>()) << point << " a coin lands only once paid";
        EXPECT_LE(record["currentDollars"].get<int>(), price) << point;
        if (record["isUnlocked"] == true) {
            EXPECT_EQ(point["blocker"], false) << point;
        }
    }
    for (const json& cell : state["cells"]) {
        const std::string name = cell["name"];
        if (!player["cells"].contains(name)) continue;  // a free cell
        const json& record = player["cells"][name];
        if (cell.contains("unlockPoint")) {
            const auto [paid, price] = PaidOfPrice(cell["unlockPoint"]["label"]);
            EXPECT_LE(paid, record["currentDollars"].get<int>()) << cell;
            EXPECT_LE(record["currentDollars"].get<int>(), price) << cell;
        }
        if (record["isUnlocked"] == true) {
            EXPECT_FALSE(cell.contains("unlockPoint")) << cell << " bought";
        }
    }
}

void InProcessGame::Restart() {
    const int owned = DollarsOwned(State()["player"]);
    Ask(R"({"cmd":"restart"})");
    const json after = State();
    EXPECT_EQ(DollarsOwned(after["player"]), owned);
    ExpectSane(after);
}

bool AnyCourierBusy(const json& state) {
    for (const json& c : state["couriers"])
        if (c["busy"] == true) return true;
    return false;
}

}  // namespace

// What the old game had in hand when it went (coins on their way, an empty pool's paid coins
// that land without an item, a tutorial step with its arrow out, a courier on its round) ends
// with it: nothing of it runs in the new game, whose play goes on. Under `scripts/test asan` a
// completion of the old game running on its freed systems is a heap-use-after-free.
TEST(Restart, InTheMiddleOfFlightsPaymentsATutorialStepAndACourierJobLeavesNothingOfTheOldGameRunning) {
    TempDir dir;
    const auto data = dir.path / "data";
    {
        Source::Scripts::PlayerData saved;
        saved.firstLaunch = false;
        saved.DollarsAmount(3000);
        saved.ThingsAmount(10);
        saved.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
        saved.zoneData.GetZone(Source::Scripts::ZoneType::Business) = {400, true};
        platform::GameDatabase db(data);
        platform::PreferencesStore(db).Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    }
    InProcessGame game(data);

    // The tutorial's cell step, its message read: the arrow points at the cell to buy.
    game.Tick(0.5);
    ASSERT_EQ(game.State()["tutorial"]["step"], "ShowLockPrisonCellTutorialStep");
    game.Ask(R"({"cmd":"press","button":"TutorialOkButton"})");
    game.Tick(0.2);
    const json pointing = game.State()["tutorial"];
    ASSERT_EQ(pointing["arrowShown"], true) << pointing;
    game.Restart();
    game.Tick(0.5);
    const json restarted = game.State();
    const json& again = restarted["tutorial"];
    EXPECT_EQ(again["step"], "ShowLockPrisonCellTutorialStep") << "the new game's own steps run";
    EXPECT_EQ(again["windowShown"], true) << again;
    EXPECT_EQ(restarted["canMove"], false) << "its message holds the character again";
    game.session.Preferences().Set("TutorialDataController", kTutorialDone);  // from the next game on
    game.Ask(R"({"cmd":"press","button":"TutorialOkButton"})");

    // A cell paid for coin by coin, coins in the air.
    const std::string point = pointing["arrowTarget"];
    EXPECT_EQ(game.Ask(WalkTo(point, 30))["reached"], true);
    game.Tick(0.3);
    const json paying = game.State();
    EXPECT_EQ(paying["player"]["cells"][point.substr(0, point.find('.'))]["isUnlocked"], false) << "its last coin lands";
    EXPECT_FALSE(paying["loot"].empty()) << "coins in the air";
    game.Restart();

    // The yard paid for while the loot pool is dry: the coins land without an item to show.
    Corvane::Bootstrap::GameData()->lootPool.clear();
    EXPECT_EQ(game.Ask(WalkTo("ZoneUnlock.Yard", 40))["reached"], true);
    game.Tick(0.3);
    const json yard = game.State();
    EXPECT_GT(yard["player"]["zones"]["Yard"]["currentDollars"].get<int>(), 0);
    EXPECT_EQ(yard["player"]["zones"]["Yard"]["isUnlocked"], false);
    // The cell bought at this start (its last coin was in the air) filled the cells: only
    // things lie about, and no coin shows.
    for (const json& item : yard["loot"]) EXPECT_EQ(item["type"], "Things") << "no coin to show: " << item;
    game.Restart();

    // The business at work: things fed to a line, a courier on its way with the knives.
    bool busy = false;
    for (int i = 0; i < 90 && !busy; ++i) {
        game.Ask(R"({"cmd":"bot","seconds":1})");
        busy = AnyCourierBusy(game.State());
    }
    ASSERT_TRUE(busy) << "no courier went for knives";
    game.Tick(2.0);  // on its way
    game.Restart();

    // The new game plays on.
    const json start = game.State();
    game.Ask(R"({"cmd":"bot","seconds":20})");
    const json later = game.State();
    EXPECT_NEAR(later["time"].get<double>(), start["time"].get<double>() + 20.0, 1e-3);
    EXPECT_EQ(later.value("saveNotice", ""), "");
    ExpectSane(later);
}

namespace {

// What a record holds in dollars: in hand, on offer, paid into points, and the prices of what it
// bought. A purchase moves dollars from one to another and never changes the sum, so a record
// holding one side of a purchase without the other is worth more or less than before it.
long long Worth(const Source::Scripts::PlayerData& p, const content::ConfigTables& tables) {
    using namespace Source::Scripts;
    long long sum = static_cast<long long>(p.DollarsAmount()) + p.playerRankData.unclaimedReward;
    if (const auto& zones = p.zoneData.zonesDictionary) {
        for (const auto& [type, zone] : *zones) sum += zone.currentDollars;
        if (const auto it = zones->find(ZoneType::Business); it != zones->end() && it->second.isUnlocked)
            sum += tables.zones.GetPrice(ZoneType::Business);
    }
    if (const auto& cells = p.cellsData.cellsDictionary)
        for (const auto& [type, cell] : *cells) sum += cell.currentDollars;
    if (const auto& levels = p.playerUpgradesData.upgradesDictionary)
        for (const auto& [type, level] : *levels)
            for (int l = 0; l < level; ++l) sum += tables.playerUpgrades.GetPrice(type, l);
    if (const auto& levels = p.productionUpgradesData.upgradesDictionary)
        for (const auto& [type, level] : *levels)
            for (int l = 0; l < level; ++l) sum += tables.productionUpgrades.GetPrice(type, l);
    return sum;
}

// The player record as the game last stored it.
Source::Scripts::PlayerData Stored(app::GameSession& session) {
    const auto bytes = Corvane::DecodeBase64(session.Preferences().Get("saveKey"));
    std::string error;
    const auto record = bytes ? Source::Scripts::DecodePlayerData(*bytes, error) : std::nullopt;
    EXPECT_TRUE(record.has_value()) << error;
    return record.value_or(Source::Scripts::PlayerData{});
}

}  // namespace

// Every kind of purchase, played as a player would: each record it stores holds both sides (the
// dollars paid and what they bought), and the last one stored is the live record.
TEST(Purchase, EveryKindStoresRecordsHoldingBothSidesAndTheLastStoredIsTheLiveOne) {
    using namespace Source::Scripts;
    struct Case {
        const char* kind;
        void (*record)(PlayerData&);
        std::string walkTo;  // where the purchase is made
        std::string button;  // pressed there; none: a point paid coin by coin
        const char* zoneOrCell;  // a coin-by-coin purchase: what opens once paid
    };
    const std::vector<Case> cases = {
        {"cell", [](PlayerData& p) { p.DollarsAmount(500); }, "Cell1.Unlock", "", "Cell1"},
        {"zone", [](PlayerData& p) { p.DollarsAmount(1000), p.zoneData.GetZone(ZoneType::MainZone) = {150, true}; },
         "ZoneUnlock.Yard", "", "Yard"},
        {"upgrade", [](PlayerData& p) { p.DollarsAmount(500), p.zoneData.GetZone(ZoneType::MainZone) = {150, true}; },
         "PlayerUpgradePoint", "UpgradeButton.Weapon", nullptr},
        {"production upgrade",
         [](PlayerData& p) {
             p.DollarsAmount(2000);
             p.zoneData.GetZone(ZoneType::MainZone) = {150, true};
             p.zoneData.Unlock(ZoneType::Business);
         },
         "ProductionUpgradePoint", "ProductionUpgradeButton.Employee", nullptr},
        {"join", [](PlayerData& p) { p.DollarsAmount(450), p.zoneData.GetZone(ZoneType::MainZone) = {150, true}; },
         "BusinessEntrance", "JoinBusinessButton", nullptr},
        {"claim",
         [](PlayerData& p) {
             p.DollarsAmount(10);
             p.zoneData.GetZone(ZoneType::MainZone) = {150, true};
             p.zoneData.Unlock(ZoneType::Business);
             p.playerRankData = {1, 0, 100};  // a reward the last game left unclaimed
         },
         "", "RankClaimButton", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir;
        const auto data = dir.path / "data";
        {
            PlayerData saved;
            saved.firstLaunch = false;
            c.record(saved);
            platform::GameDatabase db(data);
            platform::PreferencesStore store(db);
            store.Set("saveKey", Corvane::EncodeBase64(EncodePlayerData(saved)));
            store.Set("TutorialDataController", kTutorialDone);
        }
        InProcessGame game(data);
        game.Tick(0.5);
        if (!c.walkTo.empty()) ASSERT_EQ(game.Ask(WalkTo(c.walkTo, 40))["reached"], true);
        if (c.button.empty()) {
            for (int i = 0; i < 40 && !game.State()["player"][c.kind == std::string("cell") ? "cells" : "zones"]
                                           [c.zoneOrCell]["isUnlocked"].get<bool>();
                 ++i)
                game.Tick(0.25);
            ASSERT_EQ(game.State()["player"][c.kind == std::string("cell") ? "cells" : "zones"][c.zoneOrCell]["isUnlocked"],
                      true);
        } else {
            const PlayerData& live = *Corvane::Bootstrap::PlayerData();
            const long long before = Worth(live, game.session.Tables());
            const json pressedBefore = PlayerDataFields::ToJson(live);
            std::vector<long long> stored;  // the worth of every record the purchase stored
            platform::Subscription saves = Corvane::Bootstrap::SaveEvent().Subscribe(
                [&] { stored.push_back(Worth(Stored(game.session), game.session.Tables())); });
            ASSERT_EQ(game.Ask(json{{"cmd", "press"}, {"button", c.button}}.dump())["pressed"], true);
            saves.Reset();
            EXPECT_NE(PlayerDataFields::ToJson(live), pressedBefore) << "something was bought";
            ASSERT_FALSE(stored.empty());
            for (const long long worth : stored) EXPECT_EQ(worth, before) << "a record with one side of the purchase";
        }
        EXPECT_EQ(PlayerDataFields::ToJson(Stored(game.session)), PlayerDataFields::ToJson(*Corvane::Bootstrap::PlayerData()));
    }
}

// A line brought in by an Employee purchase grows in from nothing; its take and give volumes
// grow with it, so a courier sent to its knives walks into the take point, collects and comes
// home, and the line is free again.
TEST(Production, ALineOpenedByAnEmployeePurchaseIsServedByTheCouriers) {
    TempDir dir;
    const auto data = dir.path / "data";
    {
        Source::Scripts::PlayerData saved;
        saved.firstLaunch = false;
        saved.canSpawnNewLootInCells = true;
        saved.DollarsAmount(5000);
        saved.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
        saved.zoneData.GetZone(Source::Scripts::ZoneType::Business) = {400, true};
        saved.productionLinesData.GetLine(1) = {0, 6};  // shown once line 1 comes in
        platform::GameDatabase db(data);
        platform::PreferencesStore prefs(db);
        prefs.Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
        prefs.Set("TutorialDataController", kTutorialDone);
    }
    InProcessGame game(data);
    ASSERT_EQ(game.Ask(WalkTo("ProductionUpgradePoint", 60))["reached"], true);
    game.Tick(0.5);
    EXPECT_EQ(game.Ask(R"({"cmd":"press","button":"ProductionUpgradeButton.Employee"})")["pressed"], true);
    game.Ask(R"({"cmd":"stick","x":0,"y":-1})");  // out of the couriers' way
    game.Tick(1);
    game.Ask(R"({"cmd":"stick","x":0,"y":0})");
    bool sent = false;
    json state;
    for (int i = 0; i < 60; ++i) {
        game.Tick(1);
        state = game.State();
        for (const json& c : state["couriers"]) sent = sent || (c["busy"] == true && c["line"] == "ProductionLine1");
        if (sent && state["productionLines"][1]["knives"] == 0 && !AnyCourierBusy(state)) break;
    }
    EXPECT_EQ(state["player"]["productionUpgrades"]["Employee"], 1);
    EXPECT_TRUE(sent) << "a courier set out for line 1's knives";
    EXPECT_EQ(state["productionLines"][1]["knives"], 0) << state["productionLines"][1];
    EXPECT_FALSE(AnyCourierBusy(state)) << state["couriers"];
    EXPECT_GT(state["safe"]["balance"].get<int>(), 0) << "the knives paid into the safe";
}

// The game is killed right after the commit is answered, so it gets no orderly exit in which to
// save. What the next run reads must have been on disk by then.
TEST(Commit, AnswersOnceTheWritesAreOnDiskSoAKillLosesNothing) {
    TempDir dir;
    const auto data = dir.path / "data";
    {
        // The inner block ends this game's life before another process opens the same data
        // directory.
        e2e::LiveGame game(data);
        ASSERT_EQ(game.Send(Set(R"({"dollars":77})"))["ok"], true);
        // `Send` waits for the answer, and the kill may come only after it: the answer is what
        // promises that the write is done.
        ASSERT_EQ(game.Send(R"({"cmd":"commit"})"), json::parse(R"({"ok":true})"));
        game.Kill();
    }
    const auto r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    EXPECT_EQ(r.answers.at(0)["state"]["player"]["dollars"], 77);
}
