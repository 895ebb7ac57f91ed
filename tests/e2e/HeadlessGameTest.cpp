// Runs the real binary on a temporary data dir with a script of protocol lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "e2e/HeadlessRun.h"
#include "framework/Base64.h"
#include "framework/Bootstrap.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"

using namespace e2e;
using nlohmann::json;

// Each line gets one answer, so the answers match the script by index, and a failed command costs
// an error answer but not the run. Eleven lines go in; quit is the tenth and ends the run, so the
// tick after it has no answer.
TEST(HeadlessGame, AnswersEveryLineInOrderAndGoesOnAfterBrokenOnes) {
    TempDir dir;
    const Result r = RunGame(dir.path / "data", {
                                                   R"({"cmd":"tick","seconds":0.5})",
                                                   "not json",
                                                   R"([1,2])",
                                                   R"({"cmd":"fly"})",
                                                   R"({"cmd":"tick","seconds":"soon"})",
                                                   R"({"cmd":"press","button":"Nothing"})",
                                                   R"({"cmd":"press","button":"SettingsButton"})",
                                                   R"({"cmd":"walk_to","object":"Nothing","timeout":5})",
                                                   R"({"cmd":"state"})",
                                                   R"({"cmd":"quit"})",
                                                   R"({"cmd":"tick","seconds":1})",
                                               });
    // The run must end with 0 although five lines ask for something impossible and one is not JSON
    // at all. This is an ASSERT because the checks below index into the answers, which a failed
    // run might not have given.
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 10u) << r.raw;  // nothing after quit
    // The first frame (start-up) ran before the first command.
    EXPECT_NEAR(r.answers[0]["time"].get<double>(), 0.5 + 1.0 / 60, 1e-6);
    EXPECT_EQ(r.answers[1]["error"], "not valid JSON");
    EXPECT_EQ(r.answers[2]["error"], "expected a JSON object");
    EXPECT_EQ(r.answers[3]["error"], "unknown command 'fly'");
    EXPECT_EQ(r.answers[4]["error"], "field 'seconds' must be a number");
    EXPECT_EQ(r.answers[5]["error"], "no button named 'Nothing'");
    // The whole object is compared, so an extra field in the answer to a press would fail here as
    // well.
    EXPECT_EQ(r.answers[6], json::parse(R"({"ok":true,"pressed":true})"));
    EXPECT_EQ(r.answers[7]["error"], "no object named 'Nothing'");
    const json& state = r.answers[8]["state"];
    // None of the commands between the first tick and this state moves the clock. The tick with a
    // text for its seconds, the presses and the walk to an unknown object all leave it at 0.5 s
    // plus the start-up frame.
    EXPECT_EQ(state["time"], r.answers[0]["time"]);
    EXPECT_EQ(state["player"]["dollars"], 0);
    EXPECT_EQ(state["canMove"], true);
    // The comparison covers the order of the screens too, and a further open window would make the
    // lists differ.
    EXPECT_EQ(state["screens"], json::parse(R"(["GameUI","JoystickScreen","TutorialScreen","SaleScreen","PlayerRankScreen"])"))
        << "the screens of the Game state; the respawn and upgrade windows open only when asked";
    EXPECT_FALSE(state.contains("saveNotice"));
}

// The stick values arrive as JSON doubles, and a float ends near 3.4e38, so -1e300 has no finite
// float value and 1e-300 shrinks to 0 in one. A direction computed from such values carelessly
// could become infinite or not a number. Both must walk exactly as far as a plain -1.
TEST(HeadlessGame, AStickDeflectionPastFloatRangeWalksLikeAFullOne) {
    // Each call plays a new game in its own temporary directory, so the walks start from the same
    // place and no save carries over from one to the next.
    const auto walked = [](const char* stick) {
        TempDir dir;
        const Result r = RunGame(dir.path / "data", {stick, R"({"cmd":"tick","seconds":1})", R"({"cmd":"state"})"});
        // EXPECT rather than ASSERT, because an ASSERT returns from its function without a value
        // and this lambda must return one.
        EXPECT_EQ(r.exitCode, 0) << r.raw;
        // The position comes from the third answer, the state after one second of walking. A run
        // with another number of answers gives null instead of an index past the end.
        return r.answers.size() == 3 ? r.answers[2]["state"]["position"] : json();
    };
    const json full = walked(R"({"cmd":"stick","x":-1,"y":0})");
    EXPECT_EQ(walked(R"({"cmd":"stick","x":-1e300,"y":0})"), full) << "not a lost direction";
    EXPECT_EQ(walked(R"({"cmd":"stick","x":-1e300,"y":1e-300})"), full);
    // A stick at rest must end elsewhere. Without this check the two comparisons above would also
    // pass if the character had not moved in any of the walks.
    EXPECT_NE(full, walked(R"({"cmd":"stick","x":0,"y":0})"));
}

// Three runs share one data dir: the first creates it, the second loads a good record written
// between the runs, and the third meets a text that cannot be decoded.
TEST(HeadlessGame, ASavedRecordIsThereInTheNextRunAndAnUnreadableOneIsKeptAsideAndReported) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);  // a first run creates the data dir
    Source::Scripts::PlayerData saved;
    saved.cellsData.Unlock(Source::Scripts::CellType::Cell1);
    // The record is stored as the game keeps it, the encoded player data wrapped in Base64. The
    // unlocked Cell1 is the mark that shows whether the next run really loaded it.
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));

    Result r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    EXPECT_EQ(r.answers.at(0)["state"]["player"]["cells"]["Cell1"]["isUnlocked"], true);

    // The percent signs are outside the Base64 alphabet, so this already fails at the first
    // decoding step. It also overwrites the good record, so Cell1 must be locked again in the next
    // run.
    StoreSave(data, "%%% not a save %%%");
    r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& state = r.answers.at(0)["state"];
    for (const auto& [type, cell] : state["player"]["cells"].items())  // the start looks the records up
        EXPECT_EQ(cell, json::parse(R"({"currentDollars":0,"isUnlocked":false})")) << type << ": starts afresh";
    // The notice has to name the key under which the old text was put aside, so that a player can
    // find it.
    EXPECT_NE(state["saveNotice"].get<std::string>().find("saveKey.unreadable"), std::string::npos);
    // The database is opened here, after the last run has ended. Held any earlier it would keep
    // the game out of the data dir, as the test with the busy directory shows.
    platform::GameDatabase db(data);
    platform::PreferencesStore store(db);
    EXPECT_EQ(store.Get("saveKey.unreadable"), "%%% not a save %%%");
}

// Two different start-up failures have to end alike, with exit code 1 and a message in the output:
// a level file with a wrong type in it, and a data dir that another holder has open.
TEST(HeadlessGame, ABrokenDataFileOrABusyDataDirStopsWithAClearMessage) {
    TempDir dir;
    const auto assets = dir.path / "assets";
    std::filesystem::create_directories(assets);
    // The shipped config and tutorial are copied next to the broken level so that the level is the
    // one thing wrong with this assets directory and the message has to be about it.
    std::filesystem::copy(std::filesystem::path(CELLBLOCK_ASSETS_DIR) / "config", assets / "config");
    std::filesystem::copy(std::filesystem::path(CELLBLOCK_ASSETS_DIR) / "tutorial", assets / "tutorial");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game reads it. The camera is the second object, which the message counts from 0
    // as objects[1], and its pitch is a word where a number belongs.
    std::ofstream(assets / "level.json")
        << R"({"objects": [{"prefab": "player", "name": "P"}, {"prefab": "camera", "name": "C", "pitch": "low"}]})";
    Result r = RunGame(dir.path / "data", {R"({"cmd":"quit"})"}, "--assets '" + assets.string() + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.raw.find("assets/level.json: objects[1] 'C': field 'pitch': expected a number"), std::string::npos)
        << r.raw;

    // The holder has to stay alive during the run below, so it is a named variable that lasts to
    // the end of the test.
    platform::GameDatabase holder(dir.path / "busy");  // another game holds the data dir
    r = RunGame(dir.path / "busy", {R"({"cmd":"quit"})"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.raw.find("cellblock: "), std::string::npos) << r.raw;
}

// The steps build on each other in one data dir: bake, reuse, bake for a changed level, bake for
// the shipped level again, and recover from a file cut in half. Changing their order changes which
// mesh the file holds and so what the log says.
TEST(HeadlessGame, TheLevelsMeshIsBakedOnceKeptInTheDataDirAndBakedAgainWhenTheLevelChangesOrTheFileBreaks) {
    TempDir dir;
    const auto data = dir.path / "data";
    const auto log = data / "cellblock.log";
    // What the log says about the mesh in one run.
    const auto nav = [&](const std::string& extra = {}) {
        // The log grows from run to run, so its length before the run marks where the new text
        // begins. Before the very first run there is no log yet, and that counts as 0.
        const std::size_t before = std::filesystem::exists(log) ? ReadBytes(log).size() : 0;
        const Result r = RunGame(data, {R"({"cmd":"tick","seconds":1})", R"({"cmd":"state"})"}, extra);
        EXPECT_EQ(r.exitCode, 0) << r.raw;
        EXPECT_EQ(r.answers.size(), 2u) << r.raw;
        // Returning just the part added by this run keeps a message from an earlier run from
        // satisfying a later check.
        return ReadBytes(log).substr(before);
    };
    EXPECT_NE(nav().find("no cached mesh"), std::string::npos);
    // The first bake of the shipped level is kept as the reference for the byte comparison at the
    // end.
    const std::string baked = ReadBytes(data / "level.navmesh");
    EXPECT_FALSE(baked.empty());
    EXPECT_NE(nav().find("took the baked mesh"), std::string::npos);

    const auto assets = dir.path / "assets";
    // A full copy of the assets lets the test change the level without touching the shipped files.
    std::filesystem::copy(CELLBLOCK_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    std::ifstream in(assets / "level.json");
    json level = json::parse(in);
    // The input is closed before the same path is opened for writing two lines further down.
    in.close();
    // Moving one end of a single wall is enough to make the geometry differ, while the level stays
    // valid and the run still ends with 0.
    level["walls"][0]["from"][1] = -20;  // a shorter wall
    std::ofstream(assets / "level.json") << level.dump();
    // The data dir still holds the mesh of the shipped level, so a run with the changed level has
    // to refuse it and bake its own in its place.
    EXPECT_NE(nav("--assets '" + assets.string() + "'").find("other geometry"), std::string::npos);
    // The file now belongs to the changed level, so going back to the shipped one is a change of
    // geometry too, not a reuse of the very first mesh.
    EXPECT_NE(nav().find("other geometry"), std::string::npos) << "the shipped level again";

    // Half of a good file has a correct beginning, so the loader must notice the missing end and
    // not be content with the start. Binary mode keeps the bytes as they are.
    std::ofstream(data / "level.navmesh", std::ios::binary | std::ios::trunc) << baked.substr(0, baked.size() / 2);
    EXPECT_NE(nav().find("truncated"), std::string::npos);
    // Equality with the first bake shows two things: the broken file was replaced completely, and
    // baking the same level again gives the same bytes.
    EXPECT_EQ(ReadBytes(data / "level.navmesh"), baked) << "baked again whole";
}

// The stick is pushed once and stays pushed through both ticks, since no later command changes it.
// The first 2 s measure the speed on free ground, and the next 8 s are far more than the character
// needs to reach the wall.
TEST(HeadlessGame, TheCharacterWalksAtItsSpeedAndAWallStopsIt) {
    TempDir dir;
    const Result r = RunGame(dir.path / "data", {
                                                   R"({"cmd":"state"})",
                                                   R"({"cmd":"stick","x":0,"y":1})",
                                                   R"({"cmd":"tick","seconds":2})",
                                                   R"({"cmd":"state"})",
                                                   R"({"cmd":"tick","seconds":8})",
                                                   R"({"cmd":"state"})",
                                               });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 6u) << r.raw;
    // Picks the third coordinate of a position. The index must be that of a state answer, here 0,
    // 3 or 5, because the answers to stick and tick lines count as well.
    const auto z = [&](std::size_t i) { return r.answers[i]["state"]["position"][2].get<double>(); };
    EXPECT_NEAR(z(3) - z(0), 12.0, 0.6) << "6 m/s for 2 s";
    // The bound works out to 9.45. Without a wall another 8 s at 6 m/s would carry the character
    // about 48 m further.
    EXPECT_LT(z(5), 10.0 - 0.2 - 0.35) << "the gate wall at z = 10 stops it";
    // The lower bound makes sure that the character got as far as the wall and was not held up by
    // something before it.
    EXPECT_GT(z(5), 8.5);
    // An empty list would let the loop below pass without checking a single level.
    EXPECT_FALSE(r.answers[0]["state"]["enemies"].empty());
    for (const json& e : r.answers[0]["state"]["enemies"]) {
        EXPECT_GE(e["level"].get<int>(), 1);
        EXPECT_LE(e["level"].get<int>(), 3) << "rank 0 rolls labels 1 to 3";
    }
}

// Two runs with one seed and one script must agree in the whole state, not just in the position,
// so a random choice made outside the seed or a dependence on real time would show up here.
TEST(HeadlessGame, TheSameSeedAndInputGiveTheSameGame) {
    const std::vector<std::string> script = {
        R"({"cmd":"stick","x":0.3,"y":1})", R"({"cmd":"tick","seconds":1.5})", R"({"cmd":"stick","x":-1,"y":0.2})",
        R"({"cmd":"tick","seconds":1})",    R"({"cmd":"state"})",
    };
    std::vector<json> finals;
    for (int run = 0; run < 2; ++run) {
        // The directory is created inside the loop, so the second run does not start from the save
        // of the first.
        TempDir dir;
        const Result r = RunGame(dir.path / "data", script, "--seed 77");
        ASSERT_EQ(r.exitCode, 0) << r.raw;
        // A copy, since the next line removes a field from it and the result is const.
        json state = r.answers.back()["state"];
        state.erase("analytics");  // sessions have their own ids, not their own events
        finals.push_back(state);
    }
    EXPECT_EQ(finals[0], finals[1]);
}

// The first press comes while the button is still folded away and must be refused without changing
// the setting. If it counted, the second press would turn vibration on again and the final state
// would be wrong.
TEST(HeadlessGame, TheSettingsPanelTurnsVibrationOffAndTheNextRunKeepsItWithoutAnotherFirstLaunch) {
    TempDir dir;
    const auto data = dir.path / "data";
    Result r = RunGame(data, {
                                 R"({"cmd":"press","button":"VibrationButton"})",
                                 R"({"cmd":"press","button":"SettingsButton"})",
                                 R"({"cmd":"tick","seconds":1})",
                                 R"({"cmd":"press","button":"VibrationButton"})",
                                 R"({"cmd":"state"})",
                             });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 5u) << r.raw;
    EXPECT_EQ(r.answers[0]["pressed"], false) << "folded away at start";
    EXPECT_EQ(r.answers[1]["pressed"], true);
    EXPECT_EQ(r.answers[3]["pressed"], true) << "unfolded after the panel's turn";
    json state = r.answers[4]["state"];
    EXPECT_EQ(state["player"]["vibrationsOn"], false);
    // The flag is already cleared in the run that was the first launch, although the events below
    // show that this run was treated as one.
    EXPECT_EQ(state["player"]["firstLaunch"], false);
    EXPECT_EQ(state["analytics"], json::array({"first_game_launch", "tutorial_started", "tutorial_step1_LetsMakeMoney"}));
    // These are the values with no upgrade bought. The test of saved levels below compares with
    // them: Weapon goes from 10 to 22 with two levels and Health from 100 to 150 with one.
    EXPECT_EQ(state["upgradeModifiers"], json::parse(R"({"Weapon":10.0,"Speed":1.5,"Health":100.0})"));

    // The first script ended without a quit line, so this run also shows that reaching the end of
    // the script is enough to get the setting saved.
    r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    state = r.answers.at(0)["state"];
    EXPECT_EQ(state["player"]["vibrationsOn"], false) << "kept in the saved record";
    EXPECT_EQ(state["analytics"], json::array({"tutorial_started", "tutorial_step1_LetsMakeMoney"}))
        << "not a first launch any more; the unfinished first tutorial node starts again";
}

// The levels come from the record and not from a purchase in the run, so the start itself must
// turn them into modifiers.
TEST(HeadlessGame, SavedUpgradeLevelsAreInForceFromTheStart) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);  // a first run creates the data dir
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.DollarsAmount(500);
    // Two steps for Weapon and one for Health, with Speed left alone, give three different levels.
    // Modifiers mixed up between the types would not match the expected values.
    saved.playerUpgradesData.AddLevel(Source::Scripts::PlayerUpgradeType::Weapon);
    saved.playerUpgradesData.AddLevel(Source::Scripts::PlayerUpgradeType::Weapon);
    saved.playerUpgradesData.AddLevel(Source::Scripts::PlayerUpgradeType::Health);
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));

    const Result r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& state = r.answers.at(0)["state"];
    EXPECT_EQ(state["player"]["dollars"], 500);
    EXPECT_EQ(state["upgradeModifiers"], json::parse(R"({"Weapon":22.0,"Speed":1.5,"Health":150.0})"));
    EXPECT_EQ(state["fullHealth"], 150);
    // The current health has to start at the raised maximum. A character created before the
    // upgrades were applied would stand at 100 of 150.
    EXPECT_EQ(state["health"], 150.0);
}

// A level outside the shipped table is a record this game never wrote: the record is kept
// aside whole, not cut down to fit, and the game starts from the beginning.
TEST(HeadlessGame, SavedLevelsOutsideTheTablesKeepTheRecordAsideAndTheLinesAndTheSafeKeepWhatTheyHeld) {
    using Source::Scripts::PlayerUpgradeType;
    using Source::Scripts::ProductionUpgradeType;
    // One record to store and what should become of it. The maps replace the whole dictionaries of
    // the record, so a type that is not listed has no entry there.
    struct Case {
        std::map<PlayerUpgradeType, int> player;
        std::map<ProductionUpgradeType, int> production;
        std::string problem;  // empty: the record loads as saved
    };
    // One level above its table, one below 0, and one exactly at the top. With a Weapon table of
    // 0..4, 99 must be refused and 4 must still load, which guards the limit against being off by
    // one.
    const std::vector<Case> cases = {
        {{{PlayerUpgradeType::Weapon, 99}}, {}, "the Weapon level 99 is outside its table (0..4)"},
        {{}, {{ProductionUpgradeType::Employee, -1}}, "the Employee level -1 is outside its table"},
        {{{PlayerUpgradeType::Weapon, 4}}, {{ProductionUpgradeType::Courier, 0}}, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const auto data = dir.path / "data";
        ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
        Source::Scripts::PlayerData saved;
        saved.firstLaunch = false;
        // The dictionaries are assigned directly, so the record can hold levels such as 99 or -1
        // without climbing there step by step.
        saved.productionUpgradesData.upgradesDictionary = c.production;
        saved.playerUpgradesData.upgradesDictionary = c.player;
        saved.productionLinesData.GetLine(0) = {3, 2};
        saved.safeBalance = 40;
        // The text is kept in a variable because the copy put aside must equal it character for
        // character.
        const std::string text = Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved));
        StoreSave(data, text);

        const Result r = RunGame(data, {R"({"cmd":"state"})"});
        ASSERT_EQ(r.exitCode, 0) << r.raw;
        const json& state = r.answers.at(0)["state"];
        platform::GameDatabase db(data);
        platform::PreferencesStore store(db);
        // A refused record and an accepted one leave opposite traces, so the two kinds of case are
        // checked apart. The refused ones stop at the continue below.
        if (!c.problem.empty()) {
            // A missing notice reads as an empty text here, so the check fails with the state
            // printed and does not throw.
            EXPECT_NE(state.value("saveNotice", "").find(c.problem), std::string::npos) << state.dump();
            EXPECT_EQ(store.Get("saveKey.unreadable"), text) << "kept as it was";
            EXPECT_EQ(state["player"]["playerUpgrades"]["Weapon"], 0) << "from the beginning";
            EXPECT_EQ(state["productionLines"][0]["things"], 0);
            continue;
        }
        EXPECT_FALSE(state.contains("saveNotice")) << state.dump();
        EXPECT_EQ(state["player"]["playerUpgrades"]["Weapon"], 4) << "the top of the shipped table";
        EXPECT_EQ(state["productionLines"][0]["active"], true) << "line 0 works, as at level 0";
        EXPECT_EQ(state["productionLines"][0]["things"], 3);
        EXPECT_EQ(state["productionLines"][0]["knives"], 2);
        // The record is read again after the run has ended, so these checks cover what the game
        // left on disk and not just what it showed while running.
        const auto bytes = Corvane::DecodeBase64(store.Get("saveKey"));
        ASSERT_TRUE(bytes.has_value());
        std::string error;
        const auto after = Source::Scripts::DecodePlayerData(*bytes, error);
        ASSERT_TRUE(after.has_value()) << error;
        // The safe's 40 and the line's 3 things must both survive the round trip of loading,
        // playing and saving.
        EXPECT_EQ(after->safeBalance, 40);
        EXPECT_EQ(after->productionLinesData.linesDictionary->at(0).thingsCount, 3);
    }
}

// The walk is checked in four states, at answers 0, 5, 12 and 14: before it, inside the cell,
// after leaving, and after the countdown. Changing the script moves these indexes.
TEST(HeadlessGame, AnOpenCellFillsAtStartAndTheWalkInAndOutMakesItCurrentThenLocksAndRefillsIt) {
    // At 1/64 s a frame the 15 s countdown lands exactly on 0: it refills all the same.
    for (const char* dt : {"", "--dt 0.015625"}) {
        SCOPED_TRACE(dt);
        TempDir dir;
        const auto data = dir.path / "data";
        ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
        Source::Scripts::PlayerData saved;
        // With this set in the record the open cell has loot from the start, which the first state
        // has to show.
        saved.canSpawnNewLootInCells = true;
        StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
        const Result r = RunGame(data, {
                                           R"({"cmd":"state"})",
                                           R"({"cmd":"stick","x":0,"y":1})",  // up the corridor to CellA's door
                                           R"({"cmd":"tick","seconds":0.7})",
                                           R"({"cmd":"stick","x":-1,"y":0})",  // west, through the doorway
                                           R"({"cmd":"tick","seconds":1.2})",
                                           R"({"cmd":"state"})",
                                           R"({"cmd":"stick","x":0.05,"y":0})",  // turn round on the spot
                                           R"({"cmd":"tick","seconds":0.7})",
                                           R"({"cmd":"stick","x":1,"y":0})",  // and out again
                                           R"({"cmd":"tick","seconds":1})",
                                           R"({"cmd":"stick","x":0,"y":0})",
                                           R"({"cmd":"tick","seconds":0.5})",
                                           R"({"cmd":"state"})",
                                           R"({"cmd":"tick","seconds":15})",
                                           R"({"cmd":"state"})",
                                       },
                                 dt);
        ASSERT_EQ(r.exitCode, 0) << r.raw;
        ASSERT_EQ(r.answers.size(), 15u) << r.raw;
        // Finds a cell by its name, so the checks don't depend on the order in which the state
        // lists the cells. An unknown name gives null, which then fails the check that uses it.
        const auto cell = [&](std::size_t answer, const std::string& name) {
            for (const json& c : r.answers[answer]["state"]["cells"])
                if (c["name"] == name) return c;
            return json();
        };
        // A lower bound, since the check is that the cell was filled and not how many items it was
        // given.
        EXPECT_GE(cell(0, "CellA")["items"].get<int>(), 1) << r.answers[0].dump();
        EXPECT_EQ(cell(0, "CellA")["locked"], false);
        EXPECT_EQ(cell(0, "Cell1")["locked"], true) << "not bought";
        EXPECT_EQ(r.answers[0]["state"]["currentCell"], nullptr);

        EXPECT_EQ(r.answers[5]["state"]["currentCell"], "CellA") << r.answers[5].dump();

        const json& left = r.answers[12]["state"];
        EXPECT_EQ(left["currentCell"], nullptr);
        EXPECT_EQ(cell(12, "CellA")["items"], 0);
        EXPECT_EQ(cell(12, "CellA")["locked"], true);
        // The character leaves during the last 1.5 s of ticks before this state, so of the 15 s at
        // least about 13.5 must remain. Below 15 shows that the countdown is already running.
        EXPECT_GT(cell(12, "CellA")["countdown"].get<double>(), 13.0);
        EXPECT_LT(cell(12, "CellA")["countdown"].get<double>(), 15.0);

        // Another 15 s have passed since the state above, which is more than what was left of the
        // countdown, so the cell must be full and open again.
        EXPECT_GE(cell(14, "CellA")["items"].get<int>(), 1) << "refilled once the countdown ran out";
        EXPECT_EQ(cell(14, "CellA")["locked"], false);
    }
}

// Cell1 costs 20 and the player brings 100, so 80 must be left. The purchase needs no button: the
// script stops the stick on the point and lets two seconds pass.
TEST(HeadlessGame, StandingStillOnCell1sUnlockPointBuysItAndTheOtherCellsCostMore) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.DollarsAmount(100);
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    const Result r = RunGame(data, {
                                       R"({"cmd":"stick","x":0,"y":1})",  // up the corridor to Cell1
                                       R"({"cmd":"tick","seconds":1.7})",
                                       R"({"cmd":"stick","x":-1,"y":0})",  // west onto its unlock point
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":2})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& state = r.answers.at(6)["state"];
    EXPECT_EQ(state["player"]["cells"]["Cell1"], json::parse(R"({"currentDollars":20,"isUnlocked":true})"))
        << state.dump();
    EXPECT_EQ(state["player"]["dollars"], 80);
    EXPECT_EQ(state["player"]["cellsUnlocked"], 1);
    // Exactly one event, so the purchase is not reported twice.
    EXPECT_EQ(state["analytics"], json::parse(R"(["unlock_prisoncell_1"])"));
    for (const json& c : state["cells"]) {
        if (c["name"] == "Cell1") {
            EXPECT_FALSE(c.contains("unlockPoint")) << "a bought cell's point is hidden";
            EXPECT_EQ(c["locked"], false);
        }
        if (c["name"] == "Cell2") {
            // Cell2 has taken nothing although the player still had 80 dollars: the money went to
            // the point the character stood on.
            EXPECT_EQ(c["unlockPoint"]["label"], "0/40");
        }
    }
}

// This is the state between paying and opening: the full price is in the record, but the cell is
// not marked as unlocked. The next start must complete the purchase instead of leaving a paid cell
// shut.
TEST(HeadlessGame, ACellPaidInFullWhoseLastCoinHadNotLandedOpensAtTheNextStart) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.cellsData.GetCell(Source::Scripts::CellType::Cell1).currentDollars = 20;  // 20/20, killed mid-flight
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    // The second run uses what the first one saved. It must find the cell open and not carry out
    // the unlocking again.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "the start after the kill" : "the run after");
        const Result r = RunGame(data, {R"({"cmd":"state"})"});
        ASSERT_EQ(r.exitCode, 0) << r.raw;
        const json& state = r.answers.at(0)["state"];
        EXPECT_EQ(state["player"]["cells"]["Cell1"], json::parse(R"({"currentDollars":20,"isUnlocked":true})"));
        // The count stays at 1 in both runs, so opening the cell at the start is counted once.
        EXPECT_EQ(state["player"]["cellsUnlocked"], 1);
        // The event belongs to the run that opens the cell. The run after has an empty list.
        EXPECT_EQ(state["analytics"], run == 0 ? json::parse(R"(["unlock_prisoncell_1"])") : json::array());
        for (const json& c : state["cells"]) {
            if (c["name"] == "Cell1") {
                EXPECT_EQ(c["locked"], false);
            }
            if (c["name"] == "Cell2") {
                EXPECT_EQ(c["unlockPoint"]["label"], "0/40");
            }
        }
    }
}

namespace {

// A record with the main zone open and more than the business's price in hand.
void StoreReadyToJoin(const std::filesystem::path& data) {
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    // The business costs up to 200, so about 250 are left after joining. The tests that use this
    // record rely on that distance to tell a paid price from an unpaid one.
    saved.DollarsAmount(450);
    // The amount paid and the unlocked flag are set together, so the gate is open and the way to
    // the business is free from the start.
    saved.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
}

}  // namespace

// The script walks to the entrance, takes a state, presses the button and takes another state.
// Comparing the two separates what the button did from what happened on the way.
TEST(HeadlessGame, AtTheBusinessEntranceTheJoinButtonTakesThePriceAndOpensTheBusinessForGood) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    StoreReadyToJoin(data);
    const Result r = RunGame(data, {
                                       R"({"cmd":"stick","x":1,"y":0})",  // east, into the upgrade zone's gap
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"stick","x":0,"y":1})",  // north past the gate
                                       R"({"cmd":"tick","seconds":6.6})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // east to the entrance
                                       R"({"cmd":"tick","seconds":1.4})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"press","button":"JoinBusinessButton"})",
                                       R"({"cmd":"tick","seconds":1.5})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& before = r.answers.at(8)["state"];
    // The screen has to be open before the press, since being at the entrance is what brings it
    // up. The position is printed on failure because a walk that ended elsewhere would look the
    // same.
    EXPECT_NE(std::find(before["screens"].begin(), before["screens"].end(), "JoinBusinessScreen"),
              before["screens"].end())
        << before["position"].dump();
    EXPECT_EQ(r.answers.at(9)["pressed"], true);
    const json& after = r.answers.at(11)["state"];
    // The price goes at once; the character's automatic blows may still earn a coin or two.
    const int paid = before["player"]["dollars"].get<int>() - after["player"]["dollars"].get<int>();
    // The range allows for coins earned between the two states. From 450 down to 250 is 200 paid;
    // five dollars earned meanwhile leave 255 and make it 195.
    EXPECT_GE(paid, 190);
    EXPECT_LE(paid, 200);
    EXPECT_EQ(after["player"]["zones"]["Business"]["isUnlocked"], true);
    EXPECT_EQ(after["business"]["barrier"], false);
    EXPECT_EQ(after["business"]["prisoner"], true) << "the player is still near";
    // The one event is the unlocking of the business. The main zone was already open in the record
    // and must not be reported again.
    EXPECT_EQ(after["analytics"], json::parse(R"(["unlock_businesszone"])"));
}

TEST(HeadlessGame, ThingsCarriedToALineBecomeKnivesAndTheEmployeeLevelDecidesWhichLinesWork) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.ThingsAmount(2);
    // Paid in full: the gate opens at start.
    saved.zoneData.GetZone(Source::Scripts::ZoneType::MainZone).currentDollars = 150;
    saved.zoneData.GetZone(Source::Scripts::ZoneType::MainZone).isUnlocked = true;
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    const Result r = RunGame(data, {
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":0,"y":1})",  // up the corridor
                                       R"({"cmd":"tick","seconds":3.5})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // east, before the things shop
                                       R"({"cmd":"tick","seconds":0.7})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":0,"y":1})",  // through the gate
                                       R"({"cmd":"tick","seconds":3})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // into line 0's give point
                                       R"({"cmd":"tick","seconds":0.2})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"tick","seconds":6.5})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // along the belt to the take point
                                       R"({"cmd":"tick","seconds":0.8})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& start = r.answers.at(0)["state"];
    ASSERT_EQ(start["productionLines"].size(), 3u);
    EXPECT_EQ(start["productionLines"][0]["name"], "ProductionLine0");
    EXPECT_EQ(start["productionLines"][0]["active"], true);
    // The record sets no Employee level, so just the first of the three lines may work.
    EXPECT_EQ(start["productionLines"][1]["active"], false) << "Employee level 0: one line";
    EXPECT_EQ(start["productionLines"][2]["active"], false);

    // Counted from the end: the script gives 22 answers, so this is answer 14, the state after
    // half a second at the give point. Lines added further up leave these offsets right, while
    // lines added below shift them.
    const json& delivered = r.answers.at(r.answers.size() - 8)["state"];
    EXPECT_EQ(delivered["player"]["things"], 0);
    // Both things lie on the line and none has been turned into a knife yet, so handing over and
    // making are seen as separate steps.
    EXPECT_EQ(delivered["productionLines"][0]["things"], 2);
    // Answer 16, taken 6.5 s later, which is time enough for both things to be worked.
    const json& made = r.answers.at(r.answers.size() - 6)["state"];
    EXPECT_EQ(made["productionLines"][0]["knives"], 2);
    EXPECT_EQ(made["productionLines"][0]["things"], 0);
    const json& taken = r.answers.back()["state"];
    EXPECT_EQ(taken["player"]["knives"], 2) << taken["position"];
    EXPECT_EQ(taken["productionLines"][0]["knives"], 0);
    EXPECT_EQ(taken["productionLines"][0]["paused"], true) << "while the player stands at the take point";
}

// A save is the only way an amount below 0 came in from outside, and it is refused now (the
// record is kept aside): the run is held to the invariant in the process instead, with the
// record spoiled after it loaded.
TEST(HeadlessGame, APlayerAmountBelow0StopsTheRunWithAClearMessage) {
    using Source::Scripts::PlayerData;
    // Each case spoils a record and names the amounts the message must list. The lambdas capture
    // nothing, so they convert to plain function pointers. The last one sets things before
    // dollars, yet expects dollars first: the message has its own order.
    const std::vector<std::pair<void (*)(PlayerData&), std::string>> cases = {
        {[](PlayerData& p) { p.DollarsAmount(-5); }, "dollars -5"},
        {[](PlayerData& p) { p.KnifeAmount(-1); }, "knives -1"},
        {[](PlayerData& p) { p.ThingsAmount(-2); }, "things -2"},
        {[](PlayerData& p) { p.ThingsAmount(-2), p.DollarsAmount(-1); }, "dollars -1, things -2"},
    };
    for (const auto& [spoil, amounts] : cases) {
        TempDir dir;
        const auto data = dir.path / "data";
        ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
        PlayerData saved;
        saved.firstLaunch = false;
        // The same damage is used twice, first in a stored record that the real binary must
        // refuse, then on the live record inside the test process.
        spoil(saved);
        StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
        const Result r = RunGame(data, {R"({"cmd":"tick","seconds":1})", R"({"cmd":"state"})"});
        // A refused record is no broken invariant: the game puts it aside, starts with fresh
        // amounts and ends normally.
        ASSERT_EQ(r.exitCode, 0) << r.raw;
        const json& state = r.answers.at(1)["state"];
        EXPECT_NE(state.value("saveNotice", "").find("outside 0..2147483647"), std::string::npos) << state.dump();
        EXPECT_EQ(state["player"]["dollars"], 0);

        // The session runs inside the test, on the data dir the binary has just left with a valid
        // record. It has to be created before the spoiling, because the damage must come after
        // loading.
        app::GameSession session({data, CELLBLOCK_ASSETS_DIR});
        spoil(*Corvane::Bootstrap::PlayerData());
        // This command is valid and would be answered in a healthy game, so the empty output below
        // really means that it was not reached.
        std::istringstream in(R"({"cmd":"tick","seconds":1})");
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(app::RunHeadless(session, in, out, err), app::kInvariantBroken);
        EXPECT_EQ(out.str(), "") << "caught after the first frame, before any command";
        // The time is one default step, 1/60 s, printed with six decimals. The whole text is
        // compared, so a second message would fail too.
        EXPECT_EQ(err.str(), "cellblock: invariant broken: " + amounts + " at 0.016667 s\n");
    }
}

// An answer is a promise that the purchase is on disk. The game is killed right after giving it,
// so whatever it had meant to write later is lost and would show in the next run.
TEST(HeadlessGame, APurchaseAnsweredIsKeptThoughTheGameIsKilledRightAfterTheAnswer) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    StoreReadyToJoin(data);
    {
        // The block ends the object's life before the next run. After Kill its destructor has no
        // process left to wait for and just closes the pipes.
        LiveGame game(data);
        for (const char* line : {
                 R"({"cmd":"stick","x":1,"y":0})",  // to the business entrance, as above
                 R"({"cmd":"tick","seconds":0.5})",
                 R"({"cmd":"stick","x":0,"y":1})",
                 R"({"cmd":"tick","seconds":6.6})",
                 R"({"cmd":"stick","x":1,"y":0})",
                 R"({"cmd":"tick","seconds":1.4})",
                 R"({"cmd":"stick","x":0,"y":0})",
                 R"({"cmd":"tick","seconds":0.5})",
             })
            ASSERT_EQ(game.Send(line)["ok"], true) << line;
        // Send returns once the answer has been read, so the kill below cannot come before the
        // game has reported the purchase.
        ASSERT_EQ(game.Send(R"({"cmd":"press","button":"JoinBusinessButton"})"), json::parse(R"({"ok":true,"pressed":true})"));
        // SIGKILL gives the game no chance to commit on its way out. Kill also waits for the
        // process, so it is gone before the next run opens the same data dir.
        game.Kill();
    }
    const Result r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& player = r.answers.at(0)["state"]["player"];
    EXPECT_EQ(player["zones"]["Business"]["isUnlocked"], true) << player.dump();
    // 450 less the price of 200 leaves 250, and the rest is room for coins earned on the way. A
    // lost purchase would show at least 450.
    EXPECT_LE(player["dollars"].get<int>(), 260) << "the price was taken";
}

// The reset has to put aside both the player's record and the tutorial's. Clearing just one would
// give a new player with a finished tutorial or the other way round.
TEST(HeadlessGame, ResetKeepsBothRecordsAsideAndStartsAsAFirstLaunchWithTheTutorialFromItsStart) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.DollarsAmount(500);
    saved.cellsData.Unlock(Source::Scripts::CellType::Cell1);
    const std::string save = Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved));
    StoreSave(data, save);
    std::string tutorial;
    {
        // The database lives in this inner block so that it is closed again before the game starts
        // on the same data dir.
        platform::GameDatabase db(data);
        tutorial = platform::PreferencesStore(db).Get("TutorialDataController");
    }

    const Result r = RunGame(data, {R"({"cmd":"state"})"}, "--reset");
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& state = r.answers.at(0)["state"];
    // The record held 500 dollars and an unlocked cell. Both must be gone, so the reset reaches
    // money and cells alike.
    EXPECT_EQ(state["player"]["dollars"], 0);
    EXPECT_EQ(state["player"]["cellsUnlocked"], 0);
    EXPECT_EQ(state["analytics"], json::array({"first_game_launch", "tutorial_started", "tutorial_step1_LetsMakeMoney"}))
        << "a first launch, and the tutorial (which fills the cells) from its first step";
    platform::GameDatabase db(data);
    platform::PreferencesStore store(db);
    // The copies must equal the old texts exactly, so what was put aside can still be read as a
    // record.
    EXPECT_EQ(store.Get("saveKey.before-reset"), save);
    EXPECT_EQ(store.Get("TutorialDataController.before-reset"), tutorial);
}

// Both records are broken at once, so the game must handle the second one too after meeting the
// first, and mention both in a single notice.
TEST(HeadlessGame, UnreadableRecordsAreKeptAsideOnceAndReported) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    {
        platform::GameDatabase db(data);
        platform::PreferencesStore store(db);
        store.Set("saveKey", "%%% not a save %%%");
        // The array is never closed, so this is not valid JSON, while the player's record fails
        // earlier, at its Base64 wrapping.
        store.Set("TutorialDataController", "[\"Intro\"");
    }
    Result r = RunGame(data, {R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    // Copied into a string, since the result is replaced by the next run further down.
    const std::string notice = r.answers.at(0)["state"].value("saveNotice", "");
    for (const char* key : {"'saveKey.unreadable'", "'TutorialDataController.unreadable'"})
        EXPECT_NE(notice.find(key), std::string::npos) << key << " in: " << notice;

    r = RunGame(data, {R"({"cmd":"state"})"});  // the fresh records were written: nothing to copy again
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    EXPECT_FALSE(r.answers.at(0)["state"].contains("saveNotice")) << r.answers.at(0)["state"]["saveNotice"];
    platform::GameDatabase db(data);
    platform::PreferencesStore store(db);
    EXPECT_EQ(store.Get("saveKey.unreadable"), "%%% not a save %%%");
    EXPECT_EQ(store.Get("TutorialDataController.unreadable"), "[\"Intro\"");
    // A second copy would go under a key with .2 at its end. Its absence shows that the second run
    // put nothing aside, and the first copies still hold the broken texts.
    for (const char* key : {"saveKey.unreadable.2", "TutorialDataController.unreadable.2"}) EXPECT_FALSE(store.Has(key)) << key;
}

// The same short run is made with and without the option and the same line is looked for in both.
// The first run proves that the line exists, so its absence in the second means something.
TEST(HeadlessGame, TheDevelopmentLogIsPrintedOnlyWithDevLog) {
    TempDir dir;
    const std::string line = "State changed to <color=orange>Game</color>";
    Result r = RunGame(dir.path / "data", {R"({"cmd":"quit"})"}, "--dev-log");
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    EXPECT_NE(r.raw.find(line), std::string::npos) << r.raw;
    r = RunGame(dir.path / "data", {R"({"cmd":"quit"})"});
    EXPECT_EQ(r.raw.find(line), std::string::npos) << r.raw;
}

// The help must state the defaults a player would rely on. The bad command lines cover an unknown
// option, a value out of range, a script that does not exist and an assets directory without its
// config.
TEST(HeadlessGame, HelpShowsTheDefaultsAndABadCommandLineStopsWithOneLineAndExitCode1) {
    const Result help = RunBinary("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* text : {"$XDG_DATA_HOME/cellblock", "~/.local/share/cellblock", "the repository's assets/",
                             "(default 1)", "(default 1/60)", "(default 540x960, portrait)", "(default 60)"})
        EXPECT_NE(help.raw.find(text), std::string::npos) << text << " in:\n" << help.raw;

    TempDir dir;
    const std::string data = " --data-dir '" + (dir.path / "data").string() + "'";
    // Each pair holds the arguments and the beginning of the expected message. For the last case
    // the empty temporary directory serves as assets, so the first config file looked for cannot
    // be read.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--headless --fly", "cellblock: The following argument was not expected: --fly"},
        {"--headless --dt 7", "cellblock: --dt: "},
        {"--headless --script '" + (dir.path / "none.txt").string() + "'",
         "cellblock: cannot read the script " + (dir.path / "none.txt").string()},
        {"--headless --assets '" + dir.path.string() + "'",
         "cellblock: " + (dir.path / "config" / "enemy_settings.json").string() + ": cannot be read"},
    };
    for (const auto& [arguments, message] : cases) {
        // The empty input makes a game that starts by mistake end by itself, where it would
        // otherwise wait for lines from the terminal of the test.
        const Result r = RunBinary(arguments + data + " </dev/null");
        EXPECT_EQ(r.exitCode, 1) << arguments;
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // nothing may be printed before the message.
        EXPECT_EQ(r.raw.rfind(message, 0), 0u) << arguments << ": " << r.raw;
        // One line break in the whole output means one line: no usage text and no second error
        // after the message.
        EXPECT_EQ(std::count(r.raw.begin(), r.raw.end(), '\n'), 1) << arguments << ": " << r.raw;
    }
}
