// The SIGKILL harness: a game on its way through paying, selling or looting is killed, either
// at a random moment inside a frame or right after an answer showed the amount moving. The
// database it leaves must pass SQLite's integrity check and hold a record that decodes to what
// the game had acknowledged: the last answered frame, or (killed mid-command) a frame between
// that answer and the killed command's end, found by replaying the same input (a run with the
// same seed and input is the same game). --runs N sets the number of kills (default 20).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "GameProcess.h"
#include "ReliabilityOptions.h"
#include "platform/services/TempDir.h"

namespace reliability {
namespace {

using Source::Scripts::PlayerData;

struct Scenario {
    const char* name;
    std::function<PlayerData()> start;
    std::vector<std::string> route;  // lines that bring the character to the work
    std::vector<const char*> watched;  // the amounts that move while the work goes on
    int moves;                         // how many times they move at least
};

PlayerData Paying() {
    PlayerData p;
    p.firstLaunch = false;
    p.DollarsAmount(1000);  // the main zone's unlock point takes 150, coin by coin
    return p;
}

PlayerData Selling() {
    PlayerData p;
    p.firstLaunch = false;
    p.ThingsAmount(2000);  // sold in tenths at the things shop
    p.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
    return p;
}

PlayerData Looting() {
    PlayerData p;
    p.firstLaunch = false;
    p.canSpawnNewLootInCells = true;  // CellA is full at start
    return p;
}

const Scenario kScenarios[] = {
    {"paying", Paying,
     {R"({"cmd":"stick","x":0,"y":1})", R"({"cmd":"tick","seconds":3.5})", R"({"cmd":"stick","x":1,"y":0})",
      R"({"cmd":"tick","seconds":0.7})", R"({"cmd":"stick","x":0,"y":1})"},  // then onto ZoneUnlock.MainZone
     {"/zones/MainZone/currentDollars"}, 4},
    {"selling", Selling,
     {R"({"cmd":"walk_to","object":"ThingsShop","timeout":30})"},  // the sale begins on arrival
     {"/things"}, 3},
    {"looting", Looting,
     {R"({"cmd":"stick","x":0,"y":1})", R"({"cmd":"tick","seconds":0.7})", R"({"cmd":"stick","x":-1,"y":0})",
      R"({"cmd":"tick","seconds":1})", R"({"cmd":"stick","x":-0.83,"y":-0.55})"},  // into CellA, over a thing
     {"/dollars", "/knives", "/things"}, 1},
};

constexpr int kMaxSteps = 40;  // commands of work before a run gives up waiting for a moment

// A player block without the map entries that hold only defaults: the game fills its maps at
// start without saving, and an absent entry loads as the default.
json Saved(json player) {
    for (const char* map : {"zones", "cells", "playerUpgrades", "productionUpgrades"}) {
        json& entries = player[map];
        for (auto it = entries.begin(); it != entries.end();)
            it = *it == 0 || *it == json{{"currentDollars", 0}, {"isUnlocked", false}} ? entries.erase(it) : std::next(it);
    }
    return player;
}

std::string Tick(int frames) { return R"({"cmd":"tick","seconds":)" + std::to_string(frames / 60.0) + "}"; }

bool Moved(const json& before, const json& after, const std::vector<const char*>& pointers) {
    for (const char* pointer : pointers) {
        const json::json_pointer p(pointer);
        if (before.value(p, json()) != after.value(p, json())) return true;
    }
    return false;
}

// Every record the game may have stored when killed inside `inflight`: the one before it, then
// one for each of its frames.
std::vector<json> Candidates(const std::filesystem::path& start, const std::filesystem::path& replayDir,
                             const std::vector<std::string>& sent, int inflight) {
    std::filesystem::copy(start, replayDir, std::filesystem::copy_options::recursive);
    GameProcess replay(replayDir);
    for (const std::string& line : sent) replay.Send(line);
    std::vector<json> players = {Saved(replay.Send(R"({"cmd":"state"})")["state"]["player"])};
    for (int f = 0; f < inflight; ++f) {
        replay.Send(Tick(1));
        players.push_back(Saved(replay.Send(R"({"cmd":"state"})")["state"]["player"]));
    }
    return players;
}

struct Tally {
    int random = 0, targeted = 0, midCommand = 0;
};

void KillOnce(const Scenario& s, bool targeted, std::mt19937_64& rng, Tally& tally) {
    TempDir dir;
    const auto start = dir.path / "start";
    const auto data = dir.path / "data";
    StoreSave(start, s.start());
    std::filesystem::copy(start, data, std::filesystem::copy_options::recursive);

    GameProcess game(data);
    std::vector<std::string> sent;
    for (const std::string& line : s.route) {
        ASSERT_EQ(game.Send(line)["ok"], true) << line;
        sent.push_back(line);
    }
    json ack = Saved(game.Send(R"({"cmd":"state"})")["state"]["player"]);
    const int killStep = std::uniform_int_distribution<int>(0, 6)(rng);
    int moments = std::uniform_int_distribution<int>(0, s.moves - 1)(rng);  // targeted: which move
    int inflight = 0;
    for (int step = 0;; ++step) {
        ASSERT_LT(step, kMaxSteps) << "the work never moved what it should";
        const int frames = std::uniform_int_distribution<int>(1, targeted ? 6 : 20)(rng);
        if (!targeted && step == killStep) {
            ASSERT_TRUE(game.Write(Tick(frames)));
            ::usleep(std::uniform_int_distribution<useconds_t>(0, 1500u * static_cast<unsigned>(frames))(rng));
            game.Kill();
            inflight = frames;
            break;
        }
        ASSERT_EQ(game.Send(Tick(frames))["ok"], true);
        sent.push_back(Tick(frames));
        const json now = Saved(game.Send(R"({"cmd":"state"})")["state"]["player"]);
        const bool moved = Moved(ack, now, s.watched);
        ack = now;
        if (targeted && moved && moments-- == 0) {
            game.Kill();
            break;
        }
    }

    const Reopened after = Reopen(data);
    EXPECT_EQ(after.integrity, "ok");
    ASSERT_TRUE(after.player) << after.problem;
    const json stored = Saved(*after.player);
    if (targeted) {
        ++tally.targeted;
        EXPECT_EQ(stored, ack) << "killed right after this answer";
        return;
    }
    ++tally.random;
    const auto candidates = Candidates(start, dir.path / "replay", sent, inflight);
    ASSERT_EQ(candidates.front(), ack) << "the replay is not the same game";
    EXPECT_THAT(candidates, ::testing::Contains(stored)) << "stored " << stored.dump() << "\nlast answered " << ack.dump();
    if (stored != ack) ++tally.midCommand;
}

void RunScenario(int index) {
    const Scenario& s = kScenarios[index];
    const int scenarios = static_cast<int>(std::size(kScenarios));
    const int runs = Options().runs / scenarios + (index < Options().runs % scenarios ? 1 : 0);
    Tally tally;
    for (int run = 0; run < runs; ++run) {
        std::mt19937_64 rng(Options().seed * 1000003u + static_cast<unsigned>(index * 10007 + run));
        SCOPED_TRACE(std::string(s.name) + " run " + std::to_string(run) + " seed " + std::to_string(Options().seed));
        KillOnce(s, run % 2 == 1, rng, tally);
        if (::testing::Test::HasFatalFailure()) return;
    }
    std::printf("%s: %d kills, %d at random (%d inside a frame after the last answer), %d right after an answer\n",
                s.name, tally.random + tally.targeted, tally.random, tally.midCommand, tally.targeted);
}

}  // namespace

TEST(KillHarness, KilledWhilePayingItReopensWithTheLastAcknowledgedFrame) { RunScenario(0); }
TEST(KillHarness, KilledWhileSellingItReopensWithTheLastAcknowledgedFrame) { RunScenario(1); }
TEST(KillHarness, KilledWhileLootingItReopensWithTheLastAcknowledgedFrame) { RunScenario(2); }

}  // namespace reliability
