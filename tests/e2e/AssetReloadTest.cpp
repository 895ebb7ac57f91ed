// --watch-assets on the real binary: a data file edited under a running headless game is
// taken in at the next frame, the record and the character's place kept; a broken edit is
// refused with a message and the game goes on with what it had.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/services/TempDir.h"
#include "support/GameProcess.h"

namespace {

using nlohmann::json;

void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string s = text.str();
    ASSERT_NE(s.find(from), std::string::npos) << from;
    s.replace(s.find(from), from.size(), to);
    // A few milliseconds apart, so the file's time surely moves on.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(file) << s;
}

// The price label of the first cell to buy: it shows economy.json's cellStartPrice.
std::string FirstPrice(const json& state) { return state["cells"][1]["unlockPoint"]["label"].get<std::string>(); }

}  // namespace

TEST(AssetReload, AnEditedDataFileIsTakenInKeepingTheRecordAndTheCharactersPlace) {
    TempDir dir;
    const auto assets = dir.path / "assets";
    std::filesystem::copy(CELLBLOCK_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    test::GameProcess game(dir.path / "data", {"--assets", assets.string(), "--watch-assets"});
    ASSERT_EQ(game.Send(R"({"cmd":"set","player":{"dollars":77}})")["ok"], true);
    ASSERT_EQ(game.Send(R"({"cmd":"walk_to","position":[0,0,-10],"timeout":20})")["ok"], true);
    const json before = game.Send(R"({"cmd":"state"})")["state"];
    ASSERT_EQ(FirstPrice(before), "0/20");

    Replace(assets / "config" / "economy.json", R"("cellStartPrice": 20)", R"("cellStartPrice": 35)");
    game.Send(R"({"cmd":"tick","seconds":0.05})");
    const json after = game.Send(R"({"cmd":"state"})")["state"];
    EXPECT_EQ(FirstPrice(after), "0/35") << "the new price is shown";
    EXPECT_EQ(after["player"]["dollars"], 77) << "the record is kept";
    EXPECT_EQ(after["player"]["firstLaunch"], false);
    for (int axis : {0, 2})
        EXPECT_NEAR(after["position"][axis].get<float>(), before["position"][axis].get<float>(), 0.05f) << axis;
    EXPECT_EQ(after["tutorial"], before["tutorial"]);

    // A fault in another file holds the whole change back, good parts too.
    Replace(assets / "config" / "rank.json", R"("pointsToNextRank": )", R"("pointsToNextRnk": )");
    Replace(assets / "config" / "economy.json", R"("cellStartPrice": 35)", R"("cellStartPrice": 50)");
    game.Send(R"({"cmd":"tick","seconds":0.05})");
    EXPECT_EQ(FirstPrice(game.Send(R"({"cmd":"state"})")["state"]), "0/35") << "the old data stays";
    Replace(assets / "config" / "rank.json", R"("pointsToNextRnk": )", R"("pointsToNextRank": )");
    game.Send(R"({"cmd":"tick","seconds":0.05})");
    const json fixed = game.Send(R"({"cmd":"state"})")["state"];
    EXPECT_EQ(FirstPrice(fixed), "0/50");
    EXPECT_EQ(fixed["player"]["dollars"], 77);
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.ExitCode(), 0);
}
