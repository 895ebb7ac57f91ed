/*
 * Runs the asset checker over real files on disk and compares its fault messages, their order and
 * its summary line with fixed texts. The shipped assets must pass untouched; the other file-based
 * tests copy them to a temporary directory, plant faults there and check the copy. The placement
 * tests swap the copy's level for a small one built from JSON fragments, so that one broken rule
 * gives one message. The last test skips files and hands the placement rules a plan built in
 * memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "content/AssetCheck.h"
#include "content/ContentError.h"
#include "content/Level.h"
#include "content/PlacementRules.h"
#include "platform/services/TempDir.h"

namespace {

// A copy of the shipped assets to plant faults in.
struct AssetsCopy {
    TempDir dir;
    AssetsCopy() {
        // Without the recursive option only the files directly in the folder would be copied,
        // leaving out config/ and tutorial/, where some of the faults are planted.
        std::filesystem::copy(CELLBLOCK_ASSETS_DIR, dir.path, std::filesystem::copy_options::recursive);
    }
    std::string Read(const std::string& file) const {
        std::ifstream in(dir.path / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first `from` in the file, which must be there.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        // A file that can't be opened reads as empty text, so a mistyped path also ends at the
        // assertion below. That assertion returns from this function alone: the calling test
        // carries on with the fault unplanted.
        std::string text = Read(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a check reads it.
        std::ofstream(dir.path / file) << text;
    }
    void Write(const std::string& file, const std::string& text) const { std::ofstream(dir.path / file) << text; }
};

// Counts lines, not occurrences: a line holding the part twice counts once.
int Count(const std::vector<std::string>& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

}  // namespace

TEST(AssetCheck, TheShippedAssetsHaveNoFault) {
    const content::AssetReport report = content::CheckAssets(CELLBLOCK_ASSETS_DIR);
    // The message after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    // Pins the shipped totals: adding an asset file or a level object changes this text and the
    // one in the test of five faults.
    EXPECT_EQ(report.Summary("assets/"), "assets/: 9 files, 64 objects, no error");
}

// Faults in five places (three files, two objects of one file) are five lines, each naming its
// file, object and field; the game's start shows the first three and says how many more.
TEST(AssetCheck, FivePlantedFaultsGiveFiveLinesAndTheStartShowsTheFirstFew) {
    AssetsCopy assets;
    assets.Replace("level.json", R"("pitch": 50, "fov": 28)", R"("pitch": 50, "fov": 500)");
    assets.Replace("level.json", R"("prefab": "safe")", R"("prefab": "vault")");
    assets.Replace("config/zones.json", R"("price": 150)", R"("price": -1)");
    // The renamed key is reported once, as an unknown field; the total of five leaves no room for
    // a second line about the absent pointsModifier.
    assets.Replace("config/rank.json", R"("pointsModifier": )", R"("pointsModifer": )");
    assets.Replace("tutorial/nodes.json", R"("step": "NewLoot")", R"("step": "OldLoot")");
    const content::AssetReport report = content::CheckAssets(assets.dir.path);
    // Must stop the test on a mismatch, since the code below indexes errors up to 4.
    ASSERT_EQ(report.errors.size(), 5u) << report.Summary("x");
    // The order matters: config files, then the tutorial, then the level. These are prefixes, cut
    // before the object indexes so that reordering the shipped level doesn't break them.
    const std::vector<std::string> expected = {
        "assets/config/zones.json: zones[0]: field 'price': must be between 1 and 100000000, is -1",
        "assets/config/rank.json: field 'pointsModifer': is not a known field here",
        "assets/tutorial/nodes.json: nodes[",
        "assets/level.json: objects[",  // the safe
        "assets/level.json: objects[",  // the camera
    };
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(report.errors[i].rfind(expected[i], 0), 0u) << report.errors[i];
    // Both level.json prefixes above are the same, so these counts tell the safe's fault from the
    // camera's.
    EXPECT_EQ(Count(report.errors, "field 'prefab': 'vault' is not a prefab of the game"), 1);
    EXPECT_EQ(Count(report.errors, "'MainCamera': field 'fov': must be between 1 and 179, is 500"), 1);
    EXPECT_EQ(Count(report.errors, "OldLoot"), 1);
    EXPECT_EQ(report.Summary("assets/"), "assets/: 9 files, 64 objects, 5 errors");
    try {
        content::Level::Load(assets.dir.path);
        ADD_FAILURE() << "a broken level loaded";
    } catch (const content::ContentError& e) {
        // Three of the five lines are shown, hence "2 more".
        EXPECT_EQ(std::string(e.what()), report.errors[0] + "\n" + report.errors[1] + "\n" + report.errors[2] +
                                             "\n(and 2 more; cellblock --check-assets lists every one)");
    }
}

namespace {

// A small level: a 30 x 30 m floor, the player and a camera looking down from the south, and
// the objects given.
std::vector<std::string> PlacementFaults(const std::string& objects, const std::string& walls = "") {
    AssetsCopy assets;
    // Fragments are spliced in as raw JSON: objects come without a leading comma, which is added
    // here when there are any, and empty walls leave a valid []. The config and tutorial files
    // stay as shipped and are checked along with this level.
    assets.Write("level.json", R"({"floors": [{"name": "F", "zone": "MainZone", "from": [-15, -15], "to": [15, 15]}],
        "walls": [)" + walls + R"(],
        "blockers": [{"name": "Gate", "from": [13, 15], "to": [15, 15]}],
        "objects": [{"prefab": "player", "name": "Player", "at": [0, 0, -12]},
                    {"prefab": "camera", "name": "Cam", "at": [0, 14, -22], "pitch": 50, "follow": "Player"})" +
                                      (objects.empty() ? "" : ", " + objects) + "]}");
    const content::AssetReport report = content::CheckAssets(assets.dir.path);
    return report.errors;
}

// The shops share x = 0, so the way between them runs along that line from z = -8 to z = 10. The
// cases place their objects on it or clear of it.
const char* kTwoShops = R"({"prefab": "shop", "name": "North", "at": [0, 0, 10], "lootType": "Things", "zone": "MainZone"},
                           {"prefab": "shop", "name": "South", "at": [0, 0, -8], "lootType": "Knife", "zone": "MainZone"})";

}  // namespace

TEST(PlacementRules, ASmallLevelKeepingEveryRuleHasNoFault) {
    // The same unlock point at x = 0, z = 1 is a fault in the next test; here, 8 m to the side, it
    // is off the way.
    const auto faults = PlacementFaults(std::string(kTwoShops) +
        R"(, {"prefab": "zoneUnlock", "name": "Pay", "at": [8, 0, 0], "zone": "Yard", "blocker": "Blocker.Gate"})");
    EXPECT_TRUE(faults.empty()) << faults.front();
}

// Each rule has its own message, naming the object at fault.
TEST(PlacementRules, EachRuleBrokenInASmallLevelGivesItsOwnMessage) {
    // Each row holds a description, the objects, the walls and the start of the expected message.
    // In the last row the line from the camera at (0, 14, -22) to the label at (8, 2.2, 0) crosses
    // z = -2 at x of about 7.3 and a height of about 3.3 m: within the wall's span and below its 5
    // m top.
    const std::vector<std::tuple<std::string, std::string, std::string, std::string>> cases = {
        {"a zone's unlock point on the way between two shops",
         std::string(kTwoShops) + R"(, {"prefab": "zoneUnlock", "name": "Pay", "at": [0, 0, 1], "zone": "Yard", "blocker": "Blocker.Gate"})",
         "", "assets/level.json: 'Pay': field 'at': an unlock point on the way from North to South; players walking through pay into it"},
        {"a cell's unlock point beside the shop a way ends at",
         std::string(kTwoShops) + R"(, {"prefab": "cell", "name": "C", "at": [-4.8, 0, 10], "yaw": 90, "needBuy": true, "cellType": "Cell1"})",
         "", "assets/level.json: 'C' (C.Unlock): field 'at': an unlock point on the way from North to South; players stopping there pay into it"},
        {"two trigger volumes overlapping",
         std::string(kTwoShops) + R"(, {"prefab": "safe", "name": "Safe", "at": [1.5, 0, 9]})",
         "", "assets/level.json: 'Safe': trigger volume: overlaps North's; standing in one would count as standing in both"},
        {"a place walled in",
         std::string(kTwoShops) + R"(, {"prefab": "playerUpgradePoint", "name": "Up", "at": [10, 0, 0]})",
         R"({"name": "A", "from": [7, -3], "to": [13, -3]}, {"name": "B", "from": [13, -3], "to": [13, 3]},
            {"name": "C", "from": [13, 3], "to": [7, 3]}, {"name": "D", "from": [7, 3], "to": [7, -3]})",
         "assets/level.json: 'Up': field 'at': not reachable on the navigation mesh from the player's start with every zone open"},
        {"a world label under a high wall between it and the camera",
         std::string(kTwoShops) + R"(, {"prefab": "zoneUnlock", "name": "Pay", "at": [8, 0, 0], "zone": "Yard", "blocker": "Blocker.Gate"})",
         R"({"name": "High", "from": [6, -2], "to": [10, -2], "height": 5})",
         "assets/level.json: 'Pay' (Pay.Label): field 'at': its world label at 2.2 m is hidden from the camera by Wall.High (5 m high)"},
    };
    for (const auto& [what, objects, walls, message] : cases) {
        const auto faults = PlacementFaults(objects, walls);
        // Exactly one fault is required, so a layout that also breaks a neighbouring rule fails
        // here. None at all is possible too, hence the guard before front().
        ASSERT_EQ(faults.size(), 1u) << what << ": " << (faults.empty() ? "none" : faults.front() + " ... " + faults.back());
        EXPECT_EQ(faults[0].rfind(message, 0), 0u) << what << ": " << faults[0];
    }
}

// A cell's volume comes from its prefab, not from the level file: the rule is tried on a plan.
TEST(PlacementRules, ACellVolumeReachingPastItsDoorOrWallsIsNamed) {
    content::LevelPlan plan;
    // The third value is the reach past the door and the fourth the reach past the walls, in
    // metres, as the messages below show.
    plan.cells.push_back({"Cell9", {}, 0.3f, 0.0f});
    plan.cells.push_back({"Cell8", {}, 0.0f, 0.25f});
    plan.cells.push_back({"Cell7", {}, 0.005f, 0.0f});  // a float's slack, no fault
    const auto faults = content::CheckPlacement(plan);
    // Faults come in the order of the cells, and the otherwise empty plan adds none of its own.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "assets/level.json: 'Cell9': trigger volume: reaches 0.3 m past its door; a player in the "
                         "corridor would be in the cell");
    EXPECT_EQ(faults[1], "assets/level.json: 'Cell8': trigger volume: reaches 0.25 m past its walls");
}
