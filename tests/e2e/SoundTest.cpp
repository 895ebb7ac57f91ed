// The sounds a headless run plays, read from the state's `sounds`: one scripted run of the
// economy loop, and the settings' sound and music toggles across a relaunch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>
#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "framework/Base64.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"
#include "platform/services/TempDir.h"

namespace {

using nlohmann::json;

// The answers of a headless run of these protocol lines; standard error is dropped.
std::vector<json> Play(const std::filesystem::path& dataDir, const std::vector<std::string>& lines) {
    const auto script = dataDir.parent_path() / "sound.script";
    {
        std::ofstream out(script);
        for (const auto& l : lines) out << l << '\n';
    }
    const std::string cmd = std::string(CELLBLOCK_BINARY) + " --headless --data-dir '" + dataDir.string() +
                            "' --script '" + script.string() + "' 2>/dev/null";
    std::vector<json> answers;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    char buf[1 << 16];
    std::string text;
    while (pipe && std::fgets(buf, sizeof buf, pipe)) text += buf;
    const int status = pipe ? ::pclose(pipe) : -1;
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) answers.push_back(json::parse(line, nullptr, false));
    return answers;
}

// A record past the first launch with its tutorial done, so no hint holds the character.
void Store(const std::filesystem::path& dataDir, const Source::Scripts::PlayerData& saved) {
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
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

// A game answering over pipes, steered line by line from what its state says.
class Game {
public:
    explicit Game(const std::filesystem::path& dataDir) {
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], STDIN_FILENO);
            ::dup2(fromGame[1], STDOUT_FILENO);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            ::execl(CELLBLOCK_BINARY, CELLBLOCK_BINARY, "--headless", "--data-dir", dataDir.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in_ = toGame[1];
        out_ = ::fdopen(fromGame[0], "r");
    }
    ~Game() {
        Send(R"({"cmd":"quit"})");
        if (in_ >= 0) ::close(in_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
        if (out_) std::fclose(out_);
        std::free(line_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    json Send(const std::string& line) {
        const std::string text = line + "\n";
        if (!out_ || ::write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return json();
        if (::getline(&line_, &capacity_, out_) < 0) return json();
        EXPECT_EQ(std::string(line_).find("invariant broken"), std::string::npos) << line_;
        return json::parse(line_, nullptr, false);
    }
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
    pid_t pid_ = -1;
    int in_ = -1;
    FILE* out_ = nullptr;
    char* line_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace

TEST(Sound, OneRunOfTheLoopNamesItsSoundsInOrder) {
    TempDir dir;
    const auto data = dir.path / "data";
    ASSERT_EQ(Play(data, {R"({"cmd":"quit"})"}).size(), 1u);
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
