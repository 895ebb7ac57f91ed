// The state's blocks as a player would read the screen: their shape at a fresh start, and what
// they show after a walk, a sale and the couriers' round.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/HeadlessRun.h"
#include "framework/Base64.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"

namespace {

using namespace e2e;
using nlohmann::json;
using Source::Scripts::PlayerData;
using Source::Scripts::ZoneType;

// A first run makes the data dir; then this record, with these tutorial nodes done.
void StoreGame(const std::filesystem::path& data, const PlayerData& saved, const std::string& completedNodes) {
    // The order matters: this run has to be over before the writes below, and those before the
    // caller's own RunGame, which reads them at launch. A failure here leaves this helper alone;
    // the calling test is marked failed but still carries on.
    ASSERT_EQ(RunGame(data, {R"({"cmd":"quit"})"}).exitCode, 0);
    StoreSave(data, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    platform::GameDatabase db(data);
    // The node list is pasted in as raw JSON, so callers pass the text of an array: `["Intro"]`
    // becomes `{"CompletedNodes":["Intro"]}`, and `[]` stores a tutorial with no node done.
    platform::PreferencesStore(db).Set("TutorialDataController", R"({"CompletedNodes":)" + completedNodes + "}");
}

// The entry of a list block with this name.
json Named(const json& list, const std::string& name) {
    // The first match wins, so a repeated name would hide the later entry. An entry without a name
    // reads as "" and is passed over.
    for (const json& e : list)
        if (e.value("name", "") == name) return e;
    // No match gives a null value rather than a failure. Looking up a field in that null gives
    // null again, so a comparison with a real value fails in the test instead of throwing.
    return json();
}

// Each command line has one answer, so `answer` is the index of the `state` command in the list
// given to RunGame, counted from 0. at() throws when the run stopped short of it. The result
// refers into `r`, which has to outlive it, and being const it needs an existing key for each
// operator[] lookup.
const json& StateAt(const Result& r, std::size_t answer) { return r.answers.at(answer).at("state"); }

}  // namespace

// Two states are compared from one run: answer 0 before any game time has passed, and answer 2
// after 8.5 s, half a second beyond the 8 s the first message waits.
TEST(StateBlocks, AFreshGameShowsEveryBlockWithTheFirstTutorialStepAndItsMessageAfterItsDelay) {
    TempDir dir;
    const Result r =
        RunGame(dir.path / "data", {R"({"cmd":"state"})", R"({"cmd":"tick","seconds":8.5})", R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    ASSERT_EQ(r.answers.size(), 3u) << r.raw;
    const json& start = StateAt(r, 0);

    // Blocks that are single objects, each with the fields it must have. Presence is all that is
    // tested here, so a field holding null, such as `last` of gameState at the start, still
    // counts.
    const std::vector<std::pair<std::string, std::vector<std::string>>> shapes = {
        {"tutorial", {"node", "step", "stepIndex", "stepNumber", "text", "buttonText", "windowShown", "lootWindowShown",
                      "arrowShown", "arrowTarget", "completed", "completedNodes", "loadProblem"}},
        {"hud", {"dollars", "knives", "things"}},
        {"safe", {"balance", "glowing"}},
        {"popUps", {"labels", "dropped"}},
        {"lootPool", {"idle", "total"}},
        {"camera", {"target", "position"}},
        {"combat", {"attack", "roaming", "dangerous"}},
        {"gameState", {"current", "last"}},
    };
    for (const auto& [block, fields] : shapes)
        for (const std::string& field : fields) EXPECT_TRUE(start[block].contains(field)) << block << "." << field;
    // Blocks that are arrays: here the fields must be in every entry, not just in the first.
    const std::vector<std::pair<std::string, std::vector<std::string>>> lists = {
        {"couriers", {"name", "busy", "line", "position", "carrying"}},
        {"doors", {"name", "cell", "open", "locked", "timer"}},
        {"productionLines",
         {"name", "active", "things", "knives", "paused", "busyCourier", "pile", "stack", "working", "scale"}},
        {"zonePoints", {"name", "zone", "label", "position", "blocker"}},
        {"windows", {"name", "texts"}},
        {"objects", {"name", "kind", "position", "active"}},
    };
    for (const auto& [block, fields] : lists) {
        // An empty list would pass the loop below without checking a single field, so it is
        // refused first.
        ASSERT_FALSE(start[block].empty()) << block;
        for (const json& entry : start[block])
            for (const std::string& field : fields)
                EXPECT_TRUE(entry.contains(field)) << block << "." << field << ": " << entry;
    }

    EXPECT_EQ(start["tutorial"]["node"], "Intro");
    EXPECT_EQ(start["tutorial"]["step"], "LetsMakeMoneyTutorialStep");
    EXPECT_EQ(start["tutorial"]["stepNumber"], 1);
    EXPECT_EQ(start["tutorial"]["windowShown"], false) << "the message waits 8 s";
    EXPECT_EQ(start["tutorial"]["completedNodes"], json::array());
    // The whole object is compared, so a field added to this HUD entry fails here until the
    // expected JSON has it too. The same goes for `safe` and `gameState` below.
    EXPECT_EQ(start["hud"]["dollars"], json::parse(R"({"text":"0$","shown":true})"));
    EXPECT_EQ(start["hud"]["knives"]["shown"], false) << "until the business is joined";
    EXPECT_EQ(start["safe"], json::parse(R"({"balance":0,"glowing":false})"));
    EXPECT_EQ(start["lootPool"]["total"], 200);
    EXPECT_EQ(start["camera"]["target"], "Player");
    EXPECT_EQ(start["gameState"], json::parse(R"({"current":"Game","last":null})")) << "Loading's nested change";
    EXPECT_EQ(Named(start["zonePoints"], "ZoneUnlock.MainZone")["label"], "0/150");
    EXPECT_EQ(Named(start["zonePoints"], "ZoneUnlock.MainZone")["blocker"], true);
    EXPECT_EQ(Named(start["doors"], "Cell1.Door")["locked"], true) << "not bought";
    EXPECT_EQ(Named(start["couriers"], "Courier1")["busy"], false);
    // The block's count is worked out again from the enemy list: each entry that is both dangerous
    // and active adds 1, so one that is inactive must not be counted.
    int dangerous = 0;
    for (const json& e : start["enemies"]) dangerous += e["dangerous"].get<bool>() && e["active"].get<bool>();
    EXPECT_EQ(start["combat"]["dangerous"], dangerous);

    // insert() reports false in `.second` for a name already in the set. Unique names are what
    // makes the lookups through Named below unambiguous.
    std::set<std::string> names;
    for (const json& o : start["objects"]) EXPECT_TRUE(names.insert(o["name"]).second) << "listed twice: " << o;
    const std::vector<std::pair<std::string, std::string>> kinds = {
        {"Cell1", "cell"},       {"Cell1.Unlock", "cellUnlock"},   {"ThingsShop", "shop"},
        {"Safe", "safe"},        {"ProductionLine0.Take", "lineTake"}, {"PlayerUpgradePoint", "playerUpgradePoint"},
        {"Courier1", "courier"}, {"BusinessEntrance", "businessEntrance"}, {"ZoneUnlock.MainZone", "zonePoint"},
        {"Prisoner1", "prisoner"}, {"Enemy.Spawn.Corridor1", "enemy"}, {"Player", "player"},
    };
    // An object missing from the list fails here as well, since its kind is then null and equals
    // none of the expected words.
    for (const auto& [name, kind] : kinds) EXPECT_EQ(Named(start["objects"], name)["kind"], kind) << name;

    const json& later = StateAt(r, 2);
    EXPECT_EQ(later["tutorial"]["windowShown"], true) << later["tutorial"];
    EXPECT_EQ(later["tutorial"]["text"], "Hit the prisoners to earn your first dollars!");
    EXPECT_EQ(later["tutorial"]["buttonText"], "OK");
    // The player is held while the message window is up, so a scripted walk that lasts into a
    // message has to press its button before moving on.
    EXPECT_EQ(later["canMove"], false);
    // The same message is read a second time from the window's own texts, so the tutorial block
    // and the screen it describes cannot drift apart unnoticed.
    EXPECT_EQ(Named(later["windows"], "TutorialScreen")["texts"]["TutorialMessage.Text"],
              "Hit the prisoners to earn your first dollars!");
}

// One walk looked at four times: answer 4 in the cell with the message up, 10 after the item is
// taken, 13 after the loot window is closed, and 20 back in the corridor. Inserting or removing a
// command shifts these indices.
TEST(StateBlocks, InACellTheTutorialSpeaksThenAimsItsArrowAtTheThingsShopAndLeavingLocksTheDoorUnderItsTimer) {
    TempDir dir;
    const auto data = dir.path / "data";
    PlayerData saved;
    saved.firstLaunch = false;
    saved.canSpawnNewLootInCells = true;
    // With Intro stored as done the tutorial opens on the Looting node, so the run need not play
    // the opening first.
    StoreGame(data, saved, R"(["Intro"])");
    // The walk is steered blind: a stick direction holds until the next stick command, and the
    // ticks between decide how far it carries. A change to the walking speed, the start position
    // or the cell's layout therefore needs new times here. The slanted stick (-0.86, 0.51) has a
    // length of about 1, the same push as the straight ones.
    const Result r = RunGame(data, {
                                       R"({"cmd":"stick","x":0,"y":1})",  // up the corridor to CellA's door
                                       R"({"cmd":"tick","seconds":0.7})",
                                       R"({"cmd":"stick","x":-1,"y":0})",  // west, into the cell
                                       R"({"cmd":"tick","seconds":1.2})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"press","button":"TutorialOkButton"})",
                                       R"({"cmd":"stick","x":-0.86,"y":0.51})",  // to the item by the north wall
                                       R"({"cmd":"tick","seconds":0.6})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":0.8})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"press","button":"TutorialLootButton"})",
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":0,"y":-1})",  // south, level with the doorway
                                       R"({"cmd":"tick","seconds":0.3})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // and out again
                                       R"({"cmd":"tick","seconds":1.5})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":1})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& inCell = StateAt(r, 4);
    EXPECT_EQ(inCell["currentCell"], "CellA");
    EXPECT_EQ(inCell["tutorial"]["node"], "Looting");
    EXPECT_EQ(inCell["tutorial"]["step"], "UnlockSpawnLootTutorialStep");
    EXPECT_EQ(inCell["tutorial"]["stepNumber"], 3);
    EXPECT_EQ(inCell["tutorial"]["completedNodes"], json::array({"Intro"}));
    EXPECT_EQ(inCell["tutorial"]["text"], "Touch the loot in the cell to grab it");
    EXPECT_EQ(Named(inCell["doors"], "CellA.Door")["locked"], false);

    // `pressed` is true when the button could be pressed, so the message really was up and is now
    // dismissed. Without this press the player would stay held and the steps towards the item
    // would go nowhere.
    EXPECT_EQ(r.answers.at(5)["pressed"], true);
    const json& looted = StateAt(r, 10);
    EXPECT_EQ(looted["tutorial"]["step"], "NewLootTutorialStep") << looted["tutorial"];
    EXPECT_EQ(looted["tutorial"]["windowShown"], false);
    EXPECT_EQ(looted["tutorial"]["lootWindowShown"], true) << looted["player"];
    EXPECT_EQ(looted["canMove"], false) << "held while the loot window shows";

    const json& aimed = StateAt(r, 13);
    EXPECT_EQ(aimed["tutorial"]["step"], "ArrowToShopTutorialStep");
    EXPECT_EQ(aimed["tutorial"]["stepNumber"], 5);
    EXPECT_EQ(aimed["tutorial"]["arrowShown"], true);
    EXPECT_EQ(aimed["tutorial"]["arrowTarget"], "ThingsShop");

    const json& left = StateAt(r, 20);
    EXPECT_EQ(left["currentCell"], nullptr) << left["position"];
    const json door = Named(left["doors"], "CellA.Door");
    EXPECT_EQ(door["locked"], true) << door;
    EXPECT_EQ(door["open"], false) << "shut by the end of its swing";
    // Reading a null timer as a string would throw, so the test stops here with the door printed
    // instead.
    ASSERT_TRUE(door["timer"].is_string()) << door;
    // The whole text must be 13s or 14s. Two values are allowed because the countdown started
    // somewhere within the last walk, not at a moment the script fixes.
    EXPECT_TRUE(std::regex_match(door["timer"].get<std::string>(), std::regex("1[34]s"))) << door["timer"];
    EXPECT_EQ(left["tutorial"]["arrowTarget"], "ThingsShop") << "still pointing until the shop is reached";
}

// The autopilot decides when each step comes, so no single answer can be picked in advance. The
// run is sampled instead, and whichever samples fall in the wanted step are checked.
TEST(StateBlocks, OnceTheCellMessageIsReadTheArrowPointsAtTheCellToBuy) {
    TempDir dir;
    std::vector<std::string> lines;
    // Twelve rounds of 5 s cover one minute of game time. Each round adds two lines, so the states
    // are the odd answers 1, 3, up to 23, which is why the loop below starts at 1 and steps by 2.
    for (int i = 0; i < 12; ++i) {  // the autopilot plays the opening, looked at every 5 s
        lines.push_back(R"({"cmd":"bot","seconds":5})");
        lines.push_back(R"({"cmd":"state"})");
    }
    const Result r = RunGame(dir.path / "data", lines);
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    int pointed = 0;
    for (std::size_t i = 1; i < r.answers.size(); i += 2) {
        const json& t = StateAt(r, i)["tutorial"];
        // Samples from other steps say nothing about this arrow, and neither do those where the
        // message is still open.
        if (t["step"] != "ShowLockPrisonCellTutorialStep" || t["windowShown"] == true) continue;
        EXPECT_EQ(t["arrowShown"], true) << t;
        ASSERT_TRUE(t["arrowTarget"].is_string()) << t;
        // Any of the four cells for sale will do, as the test does not fix which one the tutorial
        // picks. The dot is escaped, so it matches a real dot and nothing else.
        EXPECT_TRUE(std::regex_match(t["arrowTarget"].get<std::string>(), std::regex("Cell[1-4]\\.Unlock"))) << t;
        ++pointed;
    }
    // If no sample fell in the step, the loop would have checked nothing and passed, so at least
    // one is required.
    EXPECT_GT(pointed, 0) << "the step was never seen with its message read";
}

// The game ended with a cell paid in full whose last coin had not landed, in the tutorial's
// opening: the cell is bought at start, looting comes on in time for the cells to be filled,
// and the tutorial counts that purchase instead of asking for a second cell.
TEST(StateBlocks, ACellBoughtAtStartIsFilledWithTheOthersAndCountsForTheTutorial) {
    TempDir dir;
    const auto data = dir.path / "data";
    PlayerData saved;
    saved.firstLaunch = false;
    saved.DollarsAmount(5);  // the opening's first step is met already
    // 20 is the whole price of Cell1, yet the record is not marked unlocked: paid for, but not
    // bought. The launch has to finish the purchase, since the script below sends no movement or
    // payment.
    saved.cellsData.GetCell(Source::Scripts::CellType::Cell1).currentDollars = 20;
    StoreGame(data, saved, "[]");
    const Result r = RunGame(data, {R"({"cmd":"tick","seconds":1})", R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& s = StateAt(r, 1);
    EXPECT_EQ(s["player"]["cells"]["Cell1"]["isUnlocked"], true);
    EXPECT_EQ(s["player"]["canSpawnNewLootInCells"], true);
    // One second without any input completes Intro, so both its steps were met from the saved
    // record: the dollars by the 5 held, the cell by the purchase made at start.
    EXPECT_EQ(s["tutorial"]["completedNodes"], json::array({"Intro"})) << s["tutorial"];
    EXPECT_EQ(s["tutorial"]["step"], "UnlockSpawnLootTutorialStep");
    EXPECT_EQ(s["canMove"], true);
    for (const json& cell : s["cells"]) {
        EXPECT_GT(cell["items"].get<int>(), 0) << cell;
        // Locked is expected for a cell that has to be bought, with Cell1 left out by name as it
        // was just bought; a cell that needs no buying must be open. The door is found by the
        // cell's name, so `Cell1` leads to `Cell1.Door`.
        const bool forSale = cell["needBuy"].get<bool>() && cell["name"] != "Cell1";
        EXPECT_EQ(Named(s["doors"], cell["name"].get<std::string>() + ".Door")["locked"], forSale) << cell;
    }
}

// `dangerous` says whether an enemy would hit back now: standing and stronger than the player's
// rank. A rank-up makes the ones it outgrew harmless at once, though their levels stay.
TEST(StateBlocks, DangerousMeansAnEnemyWouldHitBackAtThePlayersRankNow) {
    TempDir dir;
    const auto data = dir.path / "data";
    PlayerData saved;
    saved.firstLaunch = false;
    for (ZoneType zone : {ZoneType::MainZone, ZoneType::Business, ZoneType::Yard}) saved.zoneData.GetZone(zone).isUnlocked = true;
    StoreGame(data, saved, R"(["Intro","Looting","Business","Knives"])");
    // The rank is changed inside a running game, not in the save, and a single 0.1 s tick follows,
    // so the second state shows that the flags follow the rank without a relaunch.
    const Result r = RunGame(data, {R"({"cmd":"tick","seconds":1})", R"({"cmd":"state"})",
                                    R"({"cmd":"set","player":{"rank":5}})", R"({"cmd":"tick","seconds":0.1})",
                                    R"({"cmd":"state"})"});
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    // Each pair is the index of a state and the player's rank at that moment: answer 1 at rank 0,
    // answer 4 at rank 5.
    for (const auto& [answer, rank] : {std::pair{1, 0}, std::pair{4, 5}}) {
        const json& s = StateAt(r, answer);
        int dangerous = 0, stronger = 0;
        for (const json& e : s["enemies"]) {
            const bool standing = e["active"].get<bool>() && e["health"].get<double>() > 0;
            // Levels count from 1 and ranks from 0, hence the minus one. At rank 0 a level 1 enemy
            // is harmless (0 > 0 fails) and a level 2 one hits back (1 > 0); at rank 5 it would
            // take level 7.
            const bool hitsBack = standing && e["level"].get<int>() - 1 > rank;
            EXPECT_EQ(e["dangerous"], hitsBack) << "rank " << rank << ": " << e;
            dangerous += hitsBack ? 1 : 0;
            // Measured against rank 0 in both rounds, whatever the rank is now. That way a count
            // of zero dangerous enemies at rank 5 cannot come from enemies that vanished or lost
            // their levels.
            stronger += e["level"].get<int>() - 1 > 0 ? 1 : 0;
        }
        EXPECT_EQ(s["combat"]["dangerous"], dangerous) << "rank " << rank;
        EXPECT_GT(stronger, 0) << "some enemies stronger than a new player";
        if (rank == 0) {
            EXPECT_GT(dangerous, 0);
        } else {
            EXPECT_EQ(dangerous, 0) << "outgrown, every one";
        }
    }
}

// The sale is caught twice: answer 2 while its labels are still floating, and answer 4 a second
// later, when all six things are gone and the money is counted.
TEST(StateBlocks, ASaleRaisesPopUpsAndRedrawsTheHudsDollars) {
    TempDir dir;
    const auto data = dir.path / "data";
    PlayerData saved;
    saved.firstLaunch = false;
    saved.ThingsAmount(6);
    // 150 is the full price of this zone, the one a fresh game shows as `0/150`, so the record
    // agrees with itself: paid up and unlocked.
    saved.zoneData.GetZone(ZoneType::MainZone) = {150, true};
    saved.zoneData.GetZone(ZoneType::Business) = {400, true};
    StoreGame(data, saved, R"(["Intro","Looting","Business","Knives"])");
    const Result r = RunGame(data, {
                                       R"({"cmd":"walk_to","object":"ThingsShop","timeout":20})",
                                       R"({"cmd":"tick","seconds":0.6})",  // the sale begins
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"tick","seconds":1})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& selling = StateAt(r, 2);
    // This also keeps the loop below from passing on an empty list.
    EXPECT_FALSE(selling["popUps"]["labels"].empty()) << selling["position"] << selling["player"];
    // A label has to be a plus sign, at least one digit and a dollar sign, such as `+5$`. The
    // amount is left open, so changed prices do not break the test.
    for (const json& label : selling["popUps"]["labels"])
        EXPECT_TRUE(std::regex_match(label["text"].get<std::string>(), std::regex("\\+[0-9]+\\$"))) << label;
    const json& sold = StateAt(r, 4);
    EXPECT_EQ(sold["player"]["things"], 0) << sold["position"];
    EXPECT_GT(sold["player"]["dollars"].get<int>(), 0);
    // The expected text is built from the player's own amount: 12 dollars must read `12$`. This
    // catches a HUD that was not redrawn after the sale.
    EXPECT_EQ(sold["hud"]["dollars"]["text"], std::to_string(sold["player"]["dollars"].get<int>()) + "$");
    EXPECT_EQ(sold["hud"]["things"]["text"], "0");
    EXPECT_EQ(sold["hud"]["knives"]["shown"], true) << "the business is joined";
    EXPECT_EQ(sold["popUps"]["dropped"], 0);
}

// Two things go in and two knives come out, followed through four states: answer 10 just after
// feeding, 12 after the first knife, 14 with both made and a courier sent, 16 after the round.
// Both zones are stored as bought so that the gate and the line can be used.
TEST(StateBlocks, ACourierFetchesALinesKnivesAndPaysForThemIntoTheSafeWhichGlows) {
    TempDir dir;
    const auto data = dir.path / "data";
    PlayerData saved;
    saved.firstLaunch = false;
    saved.ThingsAmount(2);
    saved.zoneData.GetZone(ZoneType::MainZone) = {150, true};
    saved.zoneData.GetZone(ZoneType::Business) = {400, true};
    StoreGame(data, saved, R"(["Intro","Looting","Business","Knives"])");
    // The waits are tuned to the 6 s a knife takes. After the player stops, 1 + 6.5 = 7.5 s pass,
    // enough for one knife but not two; 5.5 s more make 13 s, just past the 12 s two knives need.
    // The next state must come before the courier reaches the stack, so these times have little
    // slack.
    const Result r = RunGame(data, {
                                       R"({"cmd":"stick","x":0,"y":1})",  // up the corridor
                                       R"({"cmd":"tick","seconds":3.5})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // east, before the things shop
                                       R"({"cmd":"tick","seconds":0.7})",
                                       R"({"cmd":"stick","x":0,"y":1})",  // through the gate
                                       R"({"cmd":"tick","seconds":3})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // into line 0's give point
                                       R"({"cmd":"tick","seconds":0.45})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":1})",
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"tick","seconds":6.5})",  // the first knife made, 6 s each
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"tick","seconds":5.5})",  // and the second
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"tick","seconds":30})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    const json& fed = StateAt(r, 10);
    const json line = Named(fed["productionLines"], "ProductionLine0");
    EXPECT_EQ(line["pile"], 2) << line << fed["position"];
    EXPECT_EQ(line["working"], false) << "an idle line shows idle until its first knife";
    EXPECT_EQ(line["scale"], 2.5);
    EXPECT_EQ(Named(StateAt(r, 12)["productionLines"], "ProductionLine0")["working"], true) << "one thing left";

    const json& sent = StateAt(r, 14);
    // Both knives still lie on the line although a courier is already busy: it has been sent but
    // has not picked them up.
    EXPECT_EQ(Named(sent["productionLines"], "ProductionLine0")["stack"], 2) << sent["productionLines"];
    // Stays null when no courier is busy, which the assertion after the loop turns into a clear
    // failure. The name is needed again further down, to find the same courier after its round.
    json courier;
    for (const json& c : sent["couriers"])
        if (c["busy"] == true) courier = c;
    ASSERT_TRUE(courier.is_object()) << sent["couriers"];
    EXPECT_EQ(courier["line"], "ProductionLine0");
    // The safe is still empty at this point, so the balance seen in the last state can only come
    // from what happened in the 30 s after it.
    EXPECT_EQ(sent["safe"], json::parse(R"({"balance":0,"glowing":false})"));

    const json& paid = StateAt(r, 16);
    EXPECT_GT(paid["safe"]["balance"].get<int>(), 0) << paid["couriers"];
    EXPECT_EQ(paid["safe"]["glowing"], true);
    EXPECT_EQ(Named(paid["productionLines"], "ProductionLine0")["stack"], 0);
    EXPECT_EQ(Named(paid["couriers"], courier["name"])["carrying"], 0) << "paid in";
}

// Weapon is stored at its top level and the other rows are not, so one look at the window shows
// both kinds of row: those with a price and the one with the mark.
TEST(StateBlocks, TheUpgradesWindowShowsEachRowsPriceAndTheMaxMarkOfARowAtTheTop) {
    TempDir dir;
    const auto data = dir.path / "data";
    PlayerData saved;
    saved.firstLaunch = false;
    saved.DollarsAmount(100);
    saved.zoneData.GetZone(ZoneType::MainZone) = {150, true};
    // A new record starts on the first of the five levels, so four additions reach the last one.
    // If the table grows, this count has to grow with it.
    for (int level = 0; level < 4; ++level)  // the top of the table's five levels
        saved.playerUpgradesData.AddLevel(Source::Scripts::PlayerUpgradeType::Weapon);
    StoreGame(data, saved, R"(["Intro","Looting","Business","Knives"])");
    const Result r = RunGame(data, {
                                       R"({"cmd":"state"})",
                                       R"({"cmd":"stick","x":1,"y":0})",  // east, into the upgrade zone's gap
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"stick","x":0,"y":1})",  // north onto the upgrade point
                                       R"({"cmd":"tick","seconds":6.4})",
                                       R"({"cmd":"stick","x":0,"y":0})",
                                       R"({"cmd":"tick","seconds":0.5})",
                                       R"({"cmd":"state"})",
                                   });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    // The list holds the windows that are open, so a closed one has no entry and Named gives null.
    EXPECT_TRUE(Named(StateAt(r, 0)["windows"], "PlayerUpgradesScreen").is_null()) << "closed away from the point";
    const json& at = StateAt(r, 7);
    const json texts = Named(at["windows"], "PlayerUpgradesScreen")["texts"];
    ASSERT_TRUE(texts.is_object()) << at["position"] << at["windows"];
    EXPECT_EQ(texts["UpgradeRow.Speed.Price"], "40");
    EXPECT_EQ(texts["UpgradeRow.Health.Price"], "40");
    EXPECT_EQ(texts["UpgradeRow.Weapon.Max.Text"], "MAX") << texts;
    // Below the top the text is absent altogether, not empty, hence the test for the key.
    EXPECT_FALSE(texts.contains("UpgradeRow.Speed.Max.Text")) << "below the top";
}

// No save is stored, so this is a first launch. The walk and the pause take 0.7 s in all, well
// short of the 8 s after which the first tutorial message would hold the player.
TEST(StateBlocks, APrisonerInReachIsOnTheAttackListAndRunsAroundOnceHit) {
    TempDir dir;
    const Result r = RunGame(dir.path / "data", {
                                                   R"({"cmd":"state"})",
                                                   R"({"cmd":"stick","x":-0.7,"y":0.7})",  // up to Prisoner1
                                                   R"({"cmd":"tick","seconds":0.5})",
                                                   R"({"cmd":"stick","x":0,"y":0})",
                                                   R"({"cmd":"tick","seconds":0.2})",
                                                   R"({"cmd":"state"})",
                                               });
    ASSERT_EQ(r.exitCode, 0) << r.raw;
    // The lists are plain arrays of names, not of objects, so Named does not fit; each element is
    // compared with the string directly.
    const auto has = [](const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    // The state before the walk is checked too, to show that the prisoner's place on both lists
    // comes from the approach and the hit, not from the start of the game.
    const json& start = StateAt(r, 0)["combat"];
    EXPECT_FALSE(has(start["attack"], "Prisoner1")) << start;
    EXPECT_FALSE(has(start["roaming"], "Prisoner1")) << "it stands until its first hit";
    const json& near = StateAt(r, 5)["combat"];
    EXPECT_TRUE(has(near["attack"], "Prisoner1")) << near << StateAt(r, 5)["position"];
    EXPECT_TRUE(has(near["roaming"], "Prisoner1")) << near;
}
