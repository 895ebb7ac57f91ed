// The prison level drawn in a window for 600 frames, at the default portrait window and at a
// phone's full-HD size: frames per second of wall time, CPU milliseconds of the game's thread
// per frame and of all the process's threads (llvmpipe's drawing threads come on top under
// Xvfb; on a loaded machine that sum is the steadier figure), the start to the first drawn
// frame (the level's mesh already baked in the data dir, as on every start but the first) and
// the process's peak memory so far, the whole-scene walks a frame makes (0: what is drawn
// comes from the scene's lists), and the 3D view's draw calls and triangles a frame. Needs a
// display: scripts/bench runs it under xvfb-run when there is none.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/WindowedGame.h"
#include "backend/DesktopBackend.h"
#include "platform/Log.h"

namespace {

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void RenderTheLevel(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run (scripts/bench does)");
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "cellblock-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    double cpu = 0.0;
    double cpuAll = 0.0;  // every thread: the game's and llvmpipe's, what a loaded machine shares out
    double startMs = 0.0;
    double walks = 0.0;  // whole-scene walks while drawing: the window should add none
    double draws = 0.0;  // the 3D view's draw calls and triangles, what the driver works through
    double triangles = 0.0;
    {
        app::SessionOptions options;
        options.dataDir = dir;
        options.assetsDir = CELLBLOCK_ASSETS_DIR;
        { app::GameSession first(options); }  // the first start bakes the level's mesh
        backend::BackendOptions window;
        window.windowSize = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
        window.vsync = false;
        window.dataDir = dir;
        const auto started = std::chrono::steady_clock::now();
        app::WindowedGame game(options, window);  // as the game starts: the session builds while the window opens
        app::GameSession& session = game.Session();
        backend::DesktopBackend& backend = game.Window();
        backend.PollEvents();
        session.Frame();
        startMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        for (int i = 0; i < 10; ++i) {  // warm up: first uploads, shader compiles
            backend.PollEvents();
            session.Frame();
        }
        const std::uint64_t walksBefore = session.GetEngine().GetScene().WalkCount();
        const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double startAll = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        for (auto _ : state) {
            backend.PollEvents();
            session.Frame();
            draws += backend.LastDrawStats().draws;
            triangles += backend.LastDrawStats().triangles;
        }
        cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        cpuAll = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - startAll;
        walks = static_cast<double>(session.GetEngine().GetScene().WalkCount() - walksBefore);
        const glm::ivec2 size = backend.DrawableSize();
        state.SetLabel(std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    std::filesystem::remove_all(dir);
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = 1000.0 * cpu / frames;
    state.counters["all_cpu_ms_per_frame"] = 1000.0 * cpuAll / frames;
    state.counters["start_ms"] = startMs;
    state.counters["walks_per_frame"] = walks / frames;
    state.counters["draws_per_frame"] = draws / frames;
    state.counters["triangles_per_frame"] = triangles / frames;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace

BENCHMARK(RenderTheLevel)->Args({540, 960})->Args({1080, 1920})->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
