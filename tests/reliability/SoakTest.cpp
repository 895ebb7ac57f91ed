// The soak: one game played for a long time by a circling stick, fast-forwarded with long ticks,
// while its memory is sampled and the invariants are checked on every sample: no amount below 0
// (the headless runner checks after every frame), every loot item either idle in the pool or
// out in the scene (or both, while it shrinks back into the pool) and the pool never grown,
// routines and tweens bounded, memory flat once warm. Run by scripts/soak (skipped otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "GameProcess.h"
#include "ReliabilityOptions.h"
#include "platform/services/TempDir.h"

namespace reliability {
namespace {

// Resident memory of a process. [Units: kB]
long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value) return value;
        status.ignore(1 << 10, '\n');
    }
    return -1;
}

struct Sample {
    double wallMinutes, gameSeconds;
    long rssKb;
    int routines, tweens;
    json player;
};

constexpr int kRoutineBound = 200;   // a few dozen live at any time in play
constexpr int kTweenBound = 500;
constexpr double kGrowthAllowed = 0.10;  // of the warm figure, plus the slack below
constexpr long kGrowthSlackKb = 4096;

}  // namespace

TEST(Soak, ACirclingStickPlaysForHoursWithFlatMemoryAndEveryInvariantHeld) {
    const double minutes = Options().soakMinutes;
    if (minutes <= 0) GTEST_SKIP() << "the soak runs by hand or in CI: scripts/soak HOURS (or 10m)";
    TempDir dir;
    Source::Scripts::PlayerData start;  // past the tutorial, the cells filling, the first gate open
    start.firstLaunch = false;
    start.canSpawnNewLootInCells = true;
    start.DollarsAmount(500);
    start.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
    StoreSave(dir.path / "data", start);
    GameProcess game(dir.path / "data");
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - started).count(); };
    std::vector<Sample> samples;
    double angle = 0;
    const double sampleEvery = std::max(1.0 / 60.0, minutes / 200.0);  // [Units: min]
    double nextSample = 0;
    std::size_t items = 0;
    while (elapsed() < minutes) {
        angle += 0.7;  // a new heading every few seconds of play: round and round the prison
        game.Send(R"({"cmd":"stick","x":)" + std::to_string(std::cos(angle)) + R"(,"y":)" + std::to_string(std::sin(angle)) + "}");
        const json tick = game.Send(R"({"cmd":"tick","seconds":4})");
        ASSERT_EQ(tick.value("ok", false), true) << tick.dump();
        if (elapsed() < nextSample) continue;
        nextSample += sampleEvery;
        const json state = game.Send(R"({"cmd":"state"})")["state"];
        const json& counts = state["counts"];
        const json& pool = state["lootPool"];
        const std::size_t out = state["loot"].size();
        if (items == 0) items = pool["total"];
        EXPECT_EQ(pool["total"], items) << "the loot pool grew or lost items at " << state["time"];
        // An item back in the pool stays in sight while it shrinks: it may count twice, never not at all.
        EXPECT_GE(pool["idle"].get<std::size_t>() + out, items) << "an item is neither idle nor out at " << state["time"];
        EXPECT_LE(pool["idle"].get<std::size_t>(), items) << "an item is in the pool twice at " << state["time"];
        EXPECT_LE(counts["routines"].get<int>(), kRoutineBound) << state["time"];
        EXPECT_LE(counts["tweens"].get<int>(), kTweenBound) << state["time"];
        samples.push_back({elapsed(), state["time"].get<double>(), ResidentKb(game.Pid()), counts["routines"].get<int>(),
                           counts["tweens"].get<int>(), state["player"]});
        if (samples.size() % 20 == 1)
            std::printf("soak %6.1f min  %9.0f s of play  rss %6ld kB  routines %3d  tweens %3d  dollars %d things %d at %s\n",
                        samples.back().wallMinutes, samples.back().gameSeconds, samples.back().rssKb, samples.back().routines,
                        samples.back().tweens, state["player"]["dollars"].get<int>(), state["player"]["things"].get<int>(),
                        state["position"].dump().c_str());
        std::fflush(stdout);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(game.Send(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_EQ(game.ExitCode(), 0);
    ASSERT_GE(samples.size(), 10u);
    // Warm once a tenth of the run is over; the highest figure of the last tenth must stay near it.
    const long warm = samples[samples.size() / 10].rssKb;
    long last = 0;
    for (std::size_t i = samples.size() - samples.size() / 10; i < samples.size(); ++i) last = std::max(last, samples[i].rssKb);
    std::printf("soak: %.1f min, %.0f s of play, rss warm %ld kB, at the end %ld kB, first %ld kB\n", samples.back().wallMinutes,
                samples.back().gameSeconds, warm, last, samples.front().rssKb);
    EXPECT_LE(last, warm + static_cast<long>(static_cast<double>(warm) * kGrowthAllowed) + kGrowthSlackKb)
        << "memory grew from " << warm << " kB to " << last << " kB";
}

}  // namespace reliability
