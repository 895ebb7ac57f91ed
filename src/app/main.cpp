// Cellblock's entry point: reads the command line, opens the data dir, builds the prison and
// runs it in a window, or headless under the automation protocol (--headless, --script).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedRunner.h"
#include "backend/BackendError.h"
#include "content/ContentError.h"
#include "platform/Log.h"
#include "platform/services/DataDir.h"
#include "platform/services/StorageError.h"

#ifndef CELLBLOCK_ASSETS_DIR
#define CELLBLOCK_ASSETS_DIR "assets"
#endif

namespace {

struct CommandLine {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::string assets = CELLBLOCK_ASSETS_DIR;
    std::optional<std::string> script;
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    bool reset = false;
    bool verbose = false;
    bool devLog = false;
    std::optional<std::string> screenshot;
    int frames = 60;
    std::string windowSize = "540x960";
    bool fullscreen = false;
    bool frameTimes = false;
};

// "WIDTHxHEIGHT" in pixels, each 1 to 16384; nothing for anything else.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2) return std::nullopt;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
    return glm::ivec2(w, h);
}

int Run(const CommandLine& cl) {
    platform::DebugLog().ToConsole(cl.verbose);
    platform::DevLog().Enabled(cl.devLog);
    const auto dataDir = platform::ResolveDataDir(cl.dataDir ? std::optional<std::filesystem::path>(*cl.dataDir)
                                                             : std::nullopt);
    app::SessionOptions options;
    options.dataDir = dataDir;
    options.assetsDir = cl.assets;
    options.seed = cl.seed;
    options.dt = cl.dt;
    options.reset = cl.reset;
    platform::PrepareDataDir(dataDir);
    platform::DebugLog().ToFile(dataDir / "cellblock.log");
    app::GameSession session(options);
    if (!cl.headless && !cl.script) {
        app::WindowedOptions window;
        window.windowSize = *ParseSize(cl.windowSize);
        window.fullscreen = cl.fullscreen;
        window.showFrameTimes = cl.frameTimes;
        if (cl.screenshot) window.screenshot = *cl.screenshot;
        window.frames = cl.frames;
        window.dataDir = dataDir;
        return app::RunWindowed(session, window);
    }
    if (cl.script) {
        std::ifstream in(*cl.script);
        if (!in) {
            std::cerr << "cellblock: cannot read the script " << *cl.script << "\n";
            return 2;
        }
        return app::RunHeadless(session, in, std::cout);
    }
    return app::RunHeadless(session, std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Cellblock, a prison arcade-idle game"};
    CommandLine cl;
    cli.add_flag("--headless", cl.headless, "Run without a window, driven by the automation protocol");
    cli.add_option("--data-dir", cl.dataDir, "Where progress is kept (default: $XDG_DATA_HOME/cellblock)");
    cli.add_option("--assets", cl.assets, "The folder of the level and table files");
    cli.add_option("--script", cl.script, "Read protocol lines from this file instead of standard input");
    cli.add_option("--seed", cl.seed, "Random seed");
    cli.add_option("--dt", cl.dt, "Frame delta in seconds")->check(CLI::Range(0.001f, 1.0f));
    cli.add_flag("--reset", cl.reset, "Start from a fresh save, keeping the old one aside");
    cli.add_flag("--verbose", cl.verbose, "Print the debug log to the console");
    cli.add_flag("--dev-log", cl.devLog, "Print the framework's development log too");
    cli.add_option("--screenshot", cl.screenshot, "Render --frames frames in the window, save this PNG and quit");
    cli.add_option("--frames", cl.frames, "Frames rendered before --screenshot (default 60)")->check(CLI::Range(1, 100000));
    cli.add_option("--window-size", cl.windowSize, "The window's size in pixels (default 540x960)")
        ->check(CLI::Validator(
            [](const std::string& v) { return ParseSize(v) ? std::string() : "expected WIDTHxHEIGHT, such as 540x960"; },
            "WIDTHxHEIGHT"));
    cli.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen (F11 toggles)");
    cli.add_flag("--frame-times", cl.frameTimes, "Show the frame-time overlay at start (F2 toggles)");
    CLI11_PARSE(cli, argc, argv);
    try {
        return Run(cl);
    } catch (const content::ContentError& e) {
        std::cerr << "cellblock: " << e.what() << "\n";
    } catch (const platform::StorageError& e) {
        std::cerr << "cellblock: " << e.what() << "\n";
    } catch (const backend::BackendError& e) {
        std::cerr << "cellblock: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "cellblock: stopped by an internal error: " << e.what() << "\n";
    }
    return 1;
}
