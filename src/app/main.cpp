// Cellblock's entry point: reads the command line, opens the data dir, builds the prison and
// runs it headless (the automation protocol) until the window arrives.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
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
};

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
    CLI11_PARSE(cli, argc, argv);
    try {
        return Run(cl);
    } catch (const content::ContentError& e) {
        std::cerr << "cellblock: " << e.what() << "\n";
    } catch (const platform::StorageError& e) {
        std::cerr << "cellblock: " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "cellblock: stopped by an internal error: " << e.what() << "\n";
    }
    return 1;
}
