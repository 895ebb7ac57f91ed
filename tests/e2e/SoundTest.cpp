// The sounds a headless run plays, read from the state's `sounds`: one scripted run of the
// economy loop, and the settings' sound and music toggles across a relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/HeadlessRun.h"
#include "framework/Base64.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/TempDir.h"

namespace {

using nlohmann::json;

// A record past the first launch with its tutorial done, so no hint holds the character.
void Store(const std::filesystem::path& dataDir, const Source::Scripts::PlayerData& saved) {
    e2e::StoreSave(dataDir, Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
}

const char* kState = R"({"cmd":"state"})";

// The sounds named after the first `from` of a list.
std::vector<std::string> Since(const json& sounds, std::size_t from) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < sounds.size(); ++i) out.push_back(sounds[i].get<std::string>());
    return out;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A live game steered line by line from what its state says; it quits (and so commits) at the end.
class Game : public e2e::LiveGame {
public:
    using LiveGame::LiveGame;
    ~Game() { Send(R"({"cmd":"quit"})"); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    json State() { return Send(kState)["state"]; }
    void Tick(double seconds) { Send(R"({"cmd":"tick","seconds":)" + std::to_string(seconds) + "}"); }
    // Steers straight at (x, z) in short steps until within `near` metres, then stands still;
    // false when it is not reached in `timeout` seconds of game time.
    bool WalkTo(double x, double z, double near = 0.3, double timeout = 8.0) {
        for (double t = 0.0; t < timeout; t += kStep) {
            const json p = State()["position"];
            const double dx = x - p[0].get<double>(), dz = z - p[2].get<double>();
            const double d = std::hypot(dx, dz);
            if (d < near) break;
            Send(R"({"cmd":"stick","x":)" + std::to_string(dx / d) + R"(,"y":)" + std::to_string(dz / d) + "}");
            Tick(kStep);
        }
        Send(R"({"cmd":"stick","x":0,"y":0})");
        const json p = State()["position"];
        return std::hypot(x - p[0].get<double>(), z - p[2].get<double>()) < near + 0.3;
    }

private:
    static constexpr double kStep = 0.05;
};

}  // namespace

TEST(Sound, OneRunOfTheLoopNamesItsSoundsInOrder) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(e2e::RunGame(data, {R"({"cmd":"quit"})"}).answers.size(), 1u);
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.canSpawnNewLootInCells = true;
    saved.DollarsAmount(20);  // Cell1's price
    // Tough enough to walk the corridor past the prisoners who hit back.
    saved.playerUpgradesData.upgradesDictionary =
        std::map<Source::Scripts::PlayerUpgradeType, int>{{Source::Scripts::PlayerUpgradeType::Health, 4}};
    Store(data, saved);
    Game game(data);
    EXPECT_EQ(game.State()["sounds"], json::array()) << "nothing happened yet";

    ASSERT_TRUE(game.WalkTo(0, -13));
    ASSERT_TRUE(game.WalkTo(-6.2, -13));  // through CellA's door, past the first prisoner
    json sounds = game.State()["sounds"];
    EXPECT_TRUE(Has(Since(sounds, 0), "hit")) << sounds;
    EXPECT_TRUE(Has(Since(sounds, 0), "door")) << sounds;

    std::size_t seen = sounds.size();
    ASSERT_TRUE(game.WalkTo(-6.2, -11.4, 0.5));  // onto the cell's item
    game.Tick(0.6);                               // its flight lands
    sounds = game.State()["sounds"];
    EXPECT_TRUE(Has(Since(sounds, seen), "pickup")) << sounds;

    ASSERT_TRUE(game.WalkTo(-4.8, -13));
    ASSERT_TRUE(game.WalkTo(-1, -13));
    ASSERT_TRUE(game.WalkTo(0, -7));
    seen = game.State()["sounds"].size();
    ASSERT_TRUE(game.WalkTo(-2.4, -7));  // onto Cell1's point, standing still
    game.Tick(2);
    json state = game.State();
    ASSERT_EQ(state["player"]["cellsUnlocked"], 1) << state["player"];
    std::vector<std::string> paid = Since(state["sounds"], seen);
    const auto unlock = std::find(paid.begin(), paid.end(), "unlock");
    ASSERT_NE(unlock, paid.end()) << state["sounds"];
    EXPECT_EQ(std::count(paid.begin(), paid.end(), "unlock"), 1);
    EXPECT_GE(std::count(paid.begin(), unlock, "coin"), 1) << "a coin lands first";
    EXPECT_GE(std::count(unlock, paid.end(), "coin"), 3) << "the rest of the coins follow";

    ASSERT_TRUE(game.WalkTo(-1, -6));
    seen = game.State()["sounds"].size();
    ASSERT_TRUE(game.WalkTo(0, 4));
    ASSERT_TRUE(game.WalkTo(10, 5, 1.0));  // into the things shop, east of the way to the gate
    game.Tick(1);
    state = game.State();
    EXPECT_EQ(state["player"]["things"], 0) << "sold";
    std::vector<std::string> sold = Since(state["sounds"], seen);
    EXPECT_EQ(std::count(sold.begin(), sold.end(), "sale"), 1) << state["sounds"];

    // The whole run, in order: each of these after the one before.
    const std::vector<std::string> all = Since(state["sounds"], 0);
    auto at = all.begin();
    for (const char* name : {"hit", "door", "pickup", "coin", "unlock", "sale"}) {
        at = std::find(at, all.end(), name);
        EXPECT_NE(at, all.end()) << name << " missing or out of order: " << state["sounds"];
    }
    for (const std::string& name : all)
        EXPECT_TRUE(name == "hit" || name == "hurt" || name == "door" || name == "pickup" || name == "coin" ||
                    name == "unlock" || name == "sale" || name == "defeat" || name == "respawn")
            << name << " has no place in this run";
}

TEST(Sound, TheTogglesSilenceTheGameAndTheNextRunKeepsThem) {
    TempDir dir;
    const auto data = dir.path / "data";
    {
        Game game(data);
        EXPECT_EQ(game.Send(R"({"cmd":"press","button":"SoundButton"})")["pressed"], false) << "folded away";
        EXPECT_EQ(game.Send(R"({"cmd":"press","button":"SettingsButton"})")["pressed"], true);
        game.Tick(1);
        EXPECT_EQ(game.Send(R"({"cmd":"press","button":"MusicButton"})")["pressed"], true);
        EXPECT_EQ(game.Send(R"({"cmd":"press","button":"SoundButton"})")["pressed"], true);
        const json state = game.State();
        EXPECT_EQ(state["player"]["soundOn"], false);
        EXPECT_EQ(state["player"]["musicOn"], false);
        EXPECT_EQ(state["player"]["vibrationsOn"], true) << "a toggle of its own";
        EXPECT_EQ(state["sounds"], json::parse(R"(["button","button"])"))
            << "the settings and music presses; the press that turns sound off is not heard";
        game.Send(R"({"cmd":"press","button":"SettingsButton"})");
        EXPECT_EQ(game.State()["sounds"].size(), 2u) << "silent";
    }
    Game game(data);
    json state = game.State();
    EXPECT_EQ(state["player"]["soundOn"], false) << "kept in the saved record";
    EXPECT_EQ(state["player"]["musicOn"], false);
    EXPECT_EQ(game.Send(R"({"cmd":"press","button":"SettingsButton"})")["pressed"], true);
    game.Tick(1);
    EXPECT_EQ(game.State()["sounds"], json::array()) << "silent from the start";
    EXPECT_EQ(game.Send(R"({"cmd":"press","button":"SoundButton"})")["pressed"], true);
    state = game.State();
    EXPECT_EQ(state["player"]["soundOn"], true);
    EXPECT_EQ(state["sounds"], json::parse(R"(["button"])")) << "the press that turns sound on is heard";
}
