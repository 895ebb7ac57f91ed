// Cellblock's entry point. Until the game itself is wired, the headless mode runs an empty
// scene so the command line and the loop can be exercised.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Cellblock, a prison arcade-idle game"};
    bool headless = false;
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    int frames = 60;
    bool verbose = false;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--dt", dt, "Frame delta in seconds (headless)")->check(CLI::PositiveNumber);
    app.add_option("--seed", seed, "Random seed");
    app.add_option("--frames", frames, "Frames to run before exiting")->check(CLI::NonNegativeNumber);
    app.add_flag("--verbose", verbose, "Print the debug log to the console");
    CLI11_PARSE(app, argc, argv);

    platform::DebugLog().ToConsole(verbose);
    platform::EngineSettings settings;
    settings.seed = seed;
    platform::Engine engine(settings);
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
    std::printf("{\"ok\":true,\"time\":%.3f}\n", engine.GetTime().elapsed);
    return 0;
}
