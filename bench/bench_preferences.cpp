// The cost of the preferences commit at the end of a frame: with 100 changed keys (a busy
// frame), with 100 writes of one key (coins paid one by one) and with none (most frames).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/services/GameDatabase.h"
#include "platform/services/PreferencesStore.h"

using namespace platform;

namespace {
struct Store {
    Store() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cellblock-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        database = std::make_unique<GameDatabase>(dir);
        prefs = std::make_unique<PreferencesStore>(*database);
    }
    ~Store() {
        prefs.reset();
        database.reset();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::unique_ptr<GameDatabase> database;
    std::unique_ptr<PreferencesStore> prefs;
};

void FrameEndCommitting100Writes(benchmark::State& state) {
    Store store;
    const std::string record(600, 'A');  // about the size of an encoded player record
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i)
            store.prefs->Set("key" + std::to_string(i), record + std::to_string(++n));
        state.ResumeTiming();
        store.prefs->FrameEnd();
    }
}
BENCHMARK(FrameEndCommitting100Writes)->Unit(benchmark::kMicrosecond);

// What the game does: the whole player record saved again on every coin of the frame.
void FrameEndCommitting100WritesOfOneKey(benchmark::State& state) {
    Store store;
    const std::string record(600, 'A');
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) store.prefs->Set("saveKey", record + std::to_string(++n));
        state.ResumeTiming();
        store.prefs->FrameEnd();
    }
}
BENCHMARK(FrameEndCommitting100WritesOfOneKey)->Unit(benchmark::kMicrosecond);

void FrameEndCommittingNothing(benchmark::State& state) {
    Store store;
    store.prefs->Set("saveKey", "AAEC");
    store.prefs->FrameEnd();
    for (auto _ : state) store.prefs->FrameEnd();
}
BENCHMARK(FrameEndCommittingNothing);
}  // namespace

BENCHMARK_MAIN();
