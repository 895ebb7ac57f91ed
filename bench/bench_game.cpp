// The real game headless, as the protocol plays it: the shipped level fresh, the business
// joined with its couriers at work, and generated copies of the level with 5 and 10 times the
// enemies (stacked and spread, see CopyOffset). Prints the microseconds per 1/60 s frame
// (median of runs), the real-time factor, the growth with the number of enemies, the scene
// walks per frame and a hash of the state reports of each scripted run (the same before and
// after a change that keeps the game).
// The growth row compares whole minutes, the fresh level's with the spread copies', as the
// fresh row does: a copy's first ten seconds are its opening fight (ragdolls and loot in the
// solver), which a minute holds as a player meets it. The stacked copies play 20 s, most of it
// that fight; they are the hashed runs and keep their length.
//   bench_game            all the runs
//   bench_game fresh      only the runs whose name starts so (fresh, business, enemies) or
//                         whose key it is (enemies10, spread10)
//   bench_game start [DIR]  one start to the first frame: milliseconds and peak memory, on a
//                           fresh data dir or on DIR (kept: a second start finds the baked mesh)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "app/AutomationProtocol.h"
#include "app/GameSession.h"
#include "framework/Base64.h"
#include "model/PlayerData.h"
#include "model/PlayerDataFormat.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/DataDir.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ScratchDir {
    explicit ScratchDir(const std::string& what) {
        static int count = 0;
        path = fs::temp_directory_path() /
               ("cellblock-bench-" + std::to_string(::getpid()) + "-" + what + std::to_string(++count));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    fs::path path;
};

// Where the k-th extra copy of an enemy stands, beside the original (k >= 1). Stacked: on a
// 0.6 m grid, so that neighbours' 0.9 m capsules overlap and the fifth copy stands on the
// original itself (the first copies of the level were made so; kept for the seeded hash).
// Spread: 1.2 m apart around the original, as a designer would place them, none overlapping.
glm::vec2 CopyOffset(int k, bool stacked) {
    if (stacked) return {0.6f * static_cast<float>((k % 3) - 1), 0.6f * static_cast<float>(((k / 3) % 3) - 1)};
    static const glm::vec2 around[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {2, 0}};
    return 1.2f * around[static_cast<std::size_t>(k - 1) % std::size(around)];
}

// A copy of the assets whose enemies (spawn points and interactive enemies) stand `times`
// over, the extra ones beside the original within its zone.
void WriteLevelCopy(const fs::path& to, int times, bool stacked) {
    const fs::path from = CELLBLOCK_ASSETS_DIR;
    fs::copy(from, to, fs::copy_options::recursive);
    std::ifstream in(from / "level.json");
    json level = json::parse(in);
    json objects = json::array();
    for (const json& o : level["objects"]) {
        objects.push_back(o);
        const std::string prefab = o.value("prefab", "");
        if (prefab != "spawnPoint" && prefab != "interactiveEnemy") continue;
        for (int k = 1; k < times; ++k) {
            json copy = o;
            copy["name"] = o["name"].get<std::string>() + ".x" + std::to_string(k);
            json at = o.value("at", json::array({0, 0, 0}));
            const glm::vec2 d = CopyOffset(k, stacked);
            at[0] = at[0].get<float>() + d.x;
            at[2] = at[2].get<float>() + d.y;
            copy["at"] = at;
            objects.push_back(copy);
        }
    }
    level["objects"] = objects;
    std::ofstream(to / "level.json") << level.dump(1);
}

void StoreBusinessSave(const fs::path& dataDir) {
    Source::Scripts::PlayerData saved;
    saved.firstLaunch = false;
    saved.DollarsAmount(200);
    saved.ThingsAmount(10);  // for line 0, so the couriers have knives to fetch
    saved.zoneData.GetZone(Source::Scripts::ZoneType::MainZone) = {150, true};
    saved.zoneData.GetZone(Source::Scripts::ZoneType::Business) = {400, true};
    platform::GameDatabase db(dataDir);
    platform::PreferencesStore store(db);
    store.Set("saveKey", Corvane::EncodeBase64(Source::Scripts::EncodePlayerData(saved)));
    store.Set("TutorialDataController", R"({"CompletedNodes":["Intro","Looting","Business","Knives"]})");
    store.Commit();
}

struct Scenario {
    std::string name;
    std::string key;  // in the RESULT lines scripts/bench reads
    int enemyTimes = 1;
    bool business = false;
    double seconds = 60.0;  // of game time
    bool stacked = true;    // how extra enemies stand (CopyOffset)
};

struct RunResult {
    std::vector<double> frameMicros;  // one per frame
    std::uint64_t stateHash = 0;
    long long enemies = 0;
    double sceneWalksPerFrame = 0.0;
    double physicsStepMicros = 0.0;  // mean of the physics steps in the timed frames
};

std::uint64_t Fnv1a(std::uint64_t h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

// The stick line to send before frame f, if any. The character walks a fixed round, turning
// every two seconds. In the business it first takes its things to line 0's give point and
// waits there while the knives are made and a courier comes for them.
const char* StickAt(bool business, long long f) {
    static const std::vector<const char*> round = {
        R"({"cmd":"stick","x":0,"y":1})",     R"({"cmd":"stick","x":1,"y":0.3})",
        R"({"cmd":"stick","x":0,"y":-1})",    R"({"cmd":"stick","x":-1,"y":0.2})",
        R"({"cmd":"stick","x":0.7,"y":0.7})", R"({"cmd":"stick","x":0,"y":0})",
        R"({"cmd":"stick","x":-0.7,"y":-0.7})",
    };
    struct Move {
        long long frame;
        const char* line;
    };
    static const std::vector<Move> toLine0 = {
        {0, R"({"cmd":"stick","x":0,"y":1})"},   {210, R"({"cmd":"stick","x":1,"y":0})"},
        {252, R"({"cmd":"stick","x":0,"y":1})"}, {432, R"({"cmd":"stick","x":1,"y":0})"},
        {459, R"({"cmd":"stick","x":0,"y":0})"},
    };
    const long long roundFrom = business ? 459 + 1200 : 0;
    if (f < roundFrom) {
        for (const Move& m : toLine0)
            if (m.frame == f) return m.line;
        return nullptr;
    }
    if ((f - roundFrom) % 120 != 0) return nullptr;
    return round[static_cast<std::size_t>((f - roundFrom) / 120) % round.size()];
}

// One scripted run; the state is read once a second, outside the timed frames. The first run
// of a level bakes its mesh, the later ones take it from the cache: their state hashes agreeing
// shows that the cached mesh is the baked one.
RunResult Play(const Scenario& s, const fs::path& assets, const fs::path& navCache) {
    ScratchDir data("data");
    platform::PrepareDataDir(data.path);
    if (s.business) StoreBusinessSave(data.path);
    if (fs::exists(navCache)) fs::copy_file(navCache, data.path / "level.navmesh");
    struct KeepMesh {
        const fs::path from, to;
        ~KeepMesh() {
            std::error_code ec;
            if (!fs::exists(to)) fs::copy_file(from, to, ec);
        }
    } keep{data.path / "level.navmesh", navCache};
    app::SessionOptions options;
    options.dataDir = data.path;
    options.assetsDir = assets;
    options.seed = 7;
    options.dt = kDt;
    app::GameSession session(options);
    app::AutomationProtocol protocol(session);
    // CELLBLOCK_BENCH_STATES=FILE writes the state reports, to see where two builds part.
    std::unique_ptr<std::ofstream> dump;
    if (const char* to = std::getenv("CELLBLOCK_BENCH_STATES")) dump = std::make_unique<std::ofstream>(to, std::ios::app);
    RunResult r;
    r.stateHash = 14695981039346656037ULL;
    const long long frames = static_cast<long long>(s.seconds * 60.0);
    r.frameMicros.reserve(static_cast<std::size_t>(frames));
    const platform::Scene& scene = session.GetEngine().GetScene();
    const auto* physics = session.GetEngine().FindService<platform::PhysicsWorld>();
    const double physicsBefore = physics->StepSeconds();
    const std::uint64_t stepsBefore = physics->StepCount();
    std::uint64_t frameWalks = 0;
    for (long long f = 0; f < frames; ++f) {
        if (const char* line = StickAt(s.business, f)) protocol.Handle(line);
        const std::uint64_t walks = scene.WalkCount();
        const auto t0 = Clock::now();
        session.Frame();
        r.frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        frameWalks += scene.WalkCount() - walks;
        if (f % 60 == 59) {
            const std::string state = protocol.Handle(R"({"cmd":"state"})");
            r.stateHash = Fnv1a(r.stateHash, state);
            if (dump) *dump << s.name << ' ' << f << ' ' << state << '\n';
        }
    }
    // The state reports walk the scene (a tool, once a second, between frames); frames must not.
    r.sceneWalksPerFrame = static_cast<double>(frameWalks) / static_cast<double>(frames);
    r.physicsStepMicros = 1e6 * (physics->StepSeconds() - physicsBefore) /
                          static_cast<double>(std::max<std::uint64_t>(1, physics->StepCount() - stepsBefore));
    const json state = json::parse(protocol.Handle(R"({"cmd":"state"})"))["state"];
    r.enemies = static_cast<long long>(state["enemies"].size());
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Mean(const std::vector<double>& v, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += v[i];
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

struct Summary {
    double micros = 0.0;       // median over runs of the mean frame
    double worstMinute = 0.0;  // median over runs of the slowest minute's mean frame
    std::uint64_t hash = 0;
    bool hashStable = true;
    long long enemies = 0;
    double walks = 0.0;
    double physics = 0.0;  // median over runs of the mean physics step
};

Summary Measure(const Scenario& s, int runs) {
    ScratchDir assets("assets");
    const fs::path level = assets.path / "assets";
    WriteLevelCopy(level, s.enemyTimes, s.stacked);
    std::vector<double> means, worst, physics;
    Summary out;
    for (int i = 0; i < runs; ++i) {
        const RunResult r = Play(s, level, assets.path / "level.navmesh");
        const std::size_t n = r.frameMicros.size();
        means.push_back(Mean(r.frameMicros, 0, n));
        double w = 0.0;
        for (std::size_t m = 0; m < n; m += 3600) w = std::max(w, Mean(r.frameMicros, m, std::min(n, m + 3600)));
        worst.push_back(w);
        physics.push_back(r.physicsStepMicros);
        if (i == 0) out.hash = r.stateHash;
        out.hashStable = out.hashStable && out.hash == r.stateHash;
        out.enemies = r.enemies;
        out.walks = std::max(out.walks, r.sceneWalksPerFrame);
    }
    out.micros = Median(means);
    out.worstMinute = Median(worst);
    out.physics = Median(physics);
    return out;
}

int Start(const char* dir) {
    ScratchDir scratch("start");
    const fs::path data = dir ? fs::path(dir) : scratch.path;
    platform::PrepareDataDir(data);
    app::SessionOptions options;
    options.dataDir = data;
    options.assetsDir = CELLBLOCK_ASSETS_DIR;
    const auto t0 = Clock::now();
    app::GameSession session(options);  // builds the level and runs the first frame
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    session.Input().Stick({0.0f, 1.0f});
    session.Advance(10.0);  // and plays on a little: the peak is the running game's
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::printf("start to first frame: %.1f ms, peak memory after 10 s %.1f MB\n", ms, mb);
    std::printf("RESULT start_ms %.2f\nRESULT peak_mb %.2f\n", ms, mb);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "start") return Start(argc > 2 ? argv[2] : nullptr);
    // The median of five runs: one slowed by the machine's other work moves it no further than
    // its neighbour. CELLBLOCK_BENCH_RUNS=1 for a profiler's single pass.
    const char* runsText = std::getenv("CELLBLOCK_BENCH_RUNS");
    const int runs = runsText ? std::max(1, std::atoi(runsText)) : 5;
    // The seeded hash covers the first five runs, as it always has; the spread copies came later.
    const std::vector<Scenario> scenarios = {
        {"fresh level, walking", "fresh", 1, false, 60.0},
        {"business joined, couriers", "business", 1, true, 180.0},
        {"enemies 1x", "enemies1", 1, false, 20.0},
        {"enemies 5x stacked", "enemies5", 5, false, 20.0},
        {"enemies 10x stacked", "enemies10", 10, false, 20.0},
        {"enemies 5x spread", "spread5", 5, false, 60.0, false},
        {"enemies 10x spread", "spread10", 10, false, 60.0, false},
    };
    constexpr std::size_t kHashed = 5;
    std::vector<Summary> results;
    std::uint64_t all = 14695981039346656037ULL;
    const std::string only = argc > 1 && argv[1][0] != '-' ? argv[1] : "";
    for (std::size_t i = 0; i < scenarios.size(); ++i) {
        const Scenario& s = scenarios[i];
        if (s.name.rfind(only, 0) != 0 && s.key != only) continue;
        const Summary r = Measure(s, runs);
        results.push_back(r);
        if (i < kHashed) all = Fnv1a(all, std::to_string(r.hash));
        std::printf("%-26s %4lld enemies %8.1f us/frame %6.0fx real time  worst minute %8.1f us  "
                    "physics step %6.1f us  scene walks/frame %.2f  state %016llx%s\n",
                    s.name.c_str(), r.enemies, r.micros, 1e6 / 60.0 / r.micros, r.worstMinute, r.physics, r.walks,
                    static_cast<unsigned long long>(r.hash), r.hashStable ? "" : " (differs between runs!)");
        std::printf("RESULT %s_us %.2f\nRESULT %s_worst_us %.2f\nRESULT %s_physics_us %.2f\nRESULT %s_walks %.2f\n",
                    s.key.c_str(), r.micros, s.key.c_str(), r.worstMinute, s.key.c_str(), r.physics, s.key.c_str(),
                    r.walks);
        std::fflush(stdout);
    }
    if (results.size() != scenarios.size()) return 0;
    // Linear means each added enemy costs the same: compare the first and the second added batch.
    const auto growth = [](const char* how, const Summary& one, const Summary& five, const Summary& ten) {
        std::printf("growth, %s: %lld -> %lld enemies (%.1fx): %.1f -> %.1f us (%.1fx); cost of an added enemy: "
                    "1x to 5x %.2f us, 5x to 10x %.2f us\n",
                    how, one.enemies, ten.enemies, static_cast<double>(ten.enemies) / static_cast<double>(one.enemies),
                    one.micros, ten.micros, ten.micros / one.micros,
                    (five.micros - one.micros) / static_cast<double>(five.enemies - one.enemies),
                    (ten.micros - five.micros) / static_cast<double>(ten.enemies - five.enemies));
    };
    const Summary& fresh = results[0];
    const Summary& one = results[2];
    growth("copies spread, a minute", fresh, results[5], results[6]);
    growth("copies stacked, 20 s", one, results[3], results[4]);
    const Summary& ten = results[6];
    std::printf("RESULT enemies_ratio %.3f\nRESULT growth_ratio %.3f\nRESULT stacked_growth_ratio %.3f\n",
                static_cast<double>(ten.enemies) / static_cast<double>(fresh.enemies), ten.micros / fresh.micros,
                results[4].micros / one.micros);
    std::printf("seeded state hash: %016llx\nRESULT state_hash %016llx\n", static_cast<unsigned long long>(all),
                static_cast<unsigned long long>(all));
    return 0;
}
