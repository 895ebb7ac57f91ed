// The autopilot on the real binary from a fresh save: the same seed plays the same game, it
// meets every milestone in bounded game time, and a kill in the middle of its play keeps the
// progress made.
#include <algorithm>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessRun.h"
#include "platform/services/TempDir.h"

namespace {

using e2e::json;

std::string Bot(double seconds) { return json{{"cmd", "bot"}, {"seconds", seconds}}.dump(); }

// FNV-1a over the state's text: two games are the same game when every block is the same.
std::uint64_t Hash(const json& state) {
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : state.dump()) h = (h ^ c) * 1099511628211ull;
    return h;
}

// The final state after `seconds` of autopilot play.
json Played(const std::filesystem::path& data, int seed, double seconds, const std::string& extra) {
    const e2e::Result r = e2e::RunGame(data, {Bot(seconds), R"({"cmd":"state"})"},
                                       "--seed " + std::to_string(seed) + " " + extra);
    EXPECT_EQ(r.exitCode, 0) << r.raw.substr(0, 2000);
    return r.answers.size() == 2 ? r.answers[1]["state"] : json();
}

bool Has(const json& list, const std::string& name) {
    for (const json& e : list)
        if (e == name) return true;
    return false;
}

// The tutorial's events in the order a player meets the steps.
const std::vector<std::string> kTutorialEvents = {
    "tutorial_started",          "tutorial_step1_LetsMakeMoney", "tutorial_step2_ShowCell",
    "tutorial_step3_UnlockLoot", "tutorial_step4_ShowLoot",      "tutorial_step5_SellLoot",
    "tutorial_step6_UnlockMainZone", "tutorial_step7_BringLoot",    "tutorial_Completed",
    "tutorial_step8_TakeKnives",     "tutorial_step9_SellKnives"};

// The upgrades whose shipped table sells at least one level (a one-entry table sells none).
std::vector<std::string> UpgradesOnSale() {
    std::vector<std::string> out;
    for (const auto& [file, key] : {std::pair{"player_upgrades.json", "upgradeConfigs"},
                                    std::pair{"production_upgrades.json", "productionConfigs"}}) {
        std::ifstream in(std::filesystem::path(CELLBLOCK_ASSETS_DIR) / "config" / file);
        const json tables = json::parse(in);
        for (const json& row : tables.at(key))
            if (row["upgrades"].size() > 1) out.push_back(row["type"].get<std::string>());
    }
    return out;
}

}  // namespace

// Ten game minutes twice from one seed, once from another, side by side. A frame of 1/30 s
// keeps the test short; the game is a pure function of the seed, the delta and the input at
// any delta.
TEST(Autopilot, PlaysTheSameGameFromTheSameSeedAndAnotherFromAnother) {
    TempDir dir;
    const std::string dt = "--dt 0.0333333";
    auto first = std::async(std::launch::async, [&] { return Played(dir.path / "a", 1, 600, dt); });
    auto again = std::async(std::launch::async, [&] { return Played(dir.path / "b", 1, 600, dt); });
    auto other = std::async(std::launch::async, [&] { return Played(dir.path / "c", 2, 600, dt); });
    const json a = first.get(), b = again.get(), c = other.get();
    ASSERT_TRUE(a.is_object() && b.is_object() && c.is_object());
    EXPECT_EQ(Hash(a), Hash(b)) << a.dump().substr(0, 3000) << "\n" << b.dump().substr(0, 3000);
    EXPECT_NE(Hash(a), Hash(c));
    EXPECT_GT(a["player"]["cellsUnlocked"].get<int>(), 0) << "the autopilot played";
}

// Polled every 4 s of play from a fresh save (seed 1, frames of 0.05 s to keep the test short):
// every tutorial step with its event, in order; the first sale, the main zone, the business,
// one level of every upgrade, every cell and zone, and rank 3, each within its bound of game
// time. The times are printed; scripts/bench shows them and docs/CONTENT.md lists them.
TEST(Autopilot, MeetsEveryMilestoneFromAFreshSaveInBoundedGameTime) {
    TempDir dir;
    constexpr double kPoll = 4.0, kLongest = 1600.0;  // [Units: s]
    std::vector<std::string> lines;
    for (double t = 0; t < kLongest; t += kPoll) {
        lines.push_back(Bot(kPoll));
        lines.push_back(R"({"cmd":"state"})");
    }
    const e2e::Result r = e2e::RunGame(dir.path / "data", lines, "--dt 0.05");
    ASSERT_EQ(r.exitCode, 0) << r.raw.substr(0, 2000);
    std::map<std::string, double> met;  // milestone -> game time first seen
    int things = 0;
    const std::vector<std::string> onSale = UpgradesOnSale();
    for (const json& answer : r.answers) {
        if (!answer.contains("state")) continue;
        const json& s = answer["state"];
        const json& p = s["player"];
        const double t = s["time"].get<double>();
        const auto meet = [&](const std::string& what, bool now) {
            if (now && !met.count(what)) met[what] = t;
        };
        for (const json& e : s["analytics"]) meet(e.get<std::string>(), e.get<std::string>().rfind("tutorial_", 0) == 0);
        // Before the main zone opens, things leave the hands only at the shop. A sale begun
        // and done between two polls shows only in its sound.
        const bool mainZone = p["zones"]["MainZone"]["isUnlocked"].get<bool>();
        const json& sounds = s["sounds"];
        const bool saleHeard = std::find(sounds.begin(), sounds.end(), "sale") != sounds.end();
        meet("first sale", !mainZone && (p["things"].get<int>() < things || saleHeard));
        things = p["things"].get<int>();
        meet("main zone", mainZone);
        meet("business joined", !s["business"]["barrier"].get<bool>());
        meet("tutorial completed", s["tutorial"].is_object() && s["tutorial"].value("completed", false));
        bool everyUpgrade = true;
        for (const std::string& type : onSale) {
            const json& level = p["playerUpgrades"].contains(type) ? p["playerUpgrades"][type] : p["productionUpgrades"].value(type, json(0));
            everyUpgrade = everyUpgrade && level.get<int>() >= 1;
        }
        meet("a level of every upgrade on sale", everyUpgrade);
        meet("every cell", p["cellsUnlocked"].get<int>() == 4);
        bool everyZone = true;
        for (const auto& [zone, record] : p["zones"].items()) everyZone = everyZone && record["isUnlocked"].get<bool>();
        meet("every zone", everyZone);
        meet("rank 3", p["rank"].get<int>() >= 3);
    }
    for (const auto& [what, t] : met) std::cout << "milestone " << what << " at " << t << " s\n";
    // The bounds [s] leave some room over the times seed 1 gives on the shipped level. Its first
    // sale is among the slowest of 20 seeds (0:39 at the median, 3:46 at most): the bills of its
    // first fights land out of the character's way.
    const std::vector<std::pair<std::string, double>> bounds = {
        {"tutorial_step2_ShowCell", 30},        {"tutorial_step5_SellLoot", 80},  {"tutorial_step6_UnlockMainZone", 90},
        {"first sale", 240},                    {"every cell", 260},              {"main zone", 360},
        {"tutorial_step9_SellKnives", 390},     {"business joined", 450},         {"tutorial completed", 480},
        {"a level of every upgrade on sale", 1300}, {"rank 3", 800},              {"every zone", 1500}};
    for (const auto& [what, bound] : bounds) {
        ASSERT_TRUE(met.count(what)) << what << " not met in " << kLongest << " s";
        EXPECT_LE(met[what], bound) << what;
    }
    // Every step's event, each once, in step order.
    const json& analytics = r.answers.back()["state"]["analytics"];
    std::vector<std::string> tutorial;
    for (const json& e : analytics)
        if (e.get<std::string>().rfind("tutorial_", 0) == 0) tutorial.push_back(e.get<std::string>());
    EXPECT_EQ(tutorial, kTutorialEvents);
}

// Killed while it plays, the game comes back with the progress it had made (saved as it
// happened) and the tutorial at its first node not yet done.
TEST(Autopilot, AKillInTheMiddleOfPlayKeepsTheProgressAndTheTutorialResumesAtItsFirstOpenNode) {
    TempDir dir;
    const auto data = dir.path / "data";
    json before;
    {
        e2e::LiveGame game(data);
        ASSERT_TRUE(game.Send(Bot(150))["ok"].get<bool>());
        before = game.Send(R"({"cmd":"state"})")["state"];
        ASSERT_TRUE(game.Write(Bot(600)));
        std::this_thread::sleep_for(std::chrono::seconds(2));  // well inside those 600 s
        game.Kill();
    }
    ASSERT_FALSE(before["tutorial"]["completedNodes"].empty()) << before["tutorial"];
    e2e::LiveGame game(data);
    const json after = game.Send(R"({"cmd":"state"})")["state"];
    ASSERT_TRUE(after.is_object());
    EXPECT_FALSE(after.contains("saveNotice")) << after.value("saveNotice", json());
    const json &p0 = before["player"], &p1 = after["player"];
    EXPECT_GE(p1["cellsUnlocked"], p0["cellsUnlocked"]);
    for (const auto& [cell, record] : p0["cells"].items())
        EXPECT_GE(p1["cells"][cell]["currentDollars"], record["currentDollars"]) << cell;
    for (const auto& [zone, record] : p0["zones"].items())
        EXPECT_GE(p1["zones"][zone]["currentDollars"], record["currentDollars"]) << zone;
    // The nodes done stay done; the tutorial starts again at the first node of the rest.
    const json& done = after["tutorial"]["completedNodes"];
    for (const json& node : before["tutorial"]["completedNodes"]) EXPECT_TRUE(Has(done, node)) << node;
    const std::vector<std::string> nodes = {"Intro", "Looting", "Business", "Knives"};
    std::string firstOpen;
    for (const std::string& n : nodes)
        if (firstOpen.empty() && !Has(done, n)) firstOpen = n;
    EXPECT_EQ(after["tutorial"]["node"], firstOpen);
    EXPECT_EQ(after["tutorial"]["stepIndex"], 0);
}

// --headless --bot: the ticks are the autopilot's to play; the same ticks without it leave the
// character standing at the start.
TEST(Autopilot, PlaysEveryTickOfAHeadlessRunStartedWithBot) {
    TempDir dir;
    const std::vector<std::string> lines = {R"({"cmd":"tick","seconds":40})", R"({"cmd":"state"})"};
    const e2e::Result played = e2e::RunGame(dir.path / "bot", lines, "--bot");
    const e2e::Result idle = e2e::RunGame(dir.path / "idle", lines);
    ASSERT_EQ(played.answers.size(), 2u) << played.raw.substr(0, 2000);
    ASSERT_EQ(idle.answers.size(), 2u) << idle.raw.substr(0, 2000);
    EXPECT_EQ(played.answers[0]["time"], idle.answers[0]["time"]);
    const json &a = played.answers[1]["state"], &b = idle.answers[1]["state"];
    EXPECT_GT(a["player"]["dollars"].get<int>(), 0) << "it hunted the prisoners";
    EXPECT_EQ(b["player"]["dollars"], 0);
    EXPECT_EQ(b["position"], json::parse("[0.0,0.0,-18.0]"));
}
