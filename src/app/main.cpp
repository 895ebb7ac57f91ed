// Cellblock's entry point: reads the command line, opens the data dir, builds the prison and
// runs it in a window, or headless under the automation protocol (--headless, --script).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include <unistd.h>

#include "Version.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/LevelMap.h"
#include "app/WindowedRunner.h"
#include "backend/BackendError.h"
#include "content/AssetCheck.h"
#include "content/ContentError.h"
#include "platform/Log.h"
#include "platform/services/DataDir.h"
#include "platform/services/StorageError.h"

#ifndef CELLBLOCK_ASSETS_DIR
// Used only when the build defines no folder; being relative, it is then looked up from the
// working directory.
#define CELLBLOCK_ASSETS_DIR "assets"
#endif

namespace {

// The parser writes straight into these fields, so each initial value is what leaving the option
// out means. An empty optional records that the option was not given, which Run tells apart from a
// given value.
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
    std::optional<int> msaa;
    bool bot = false;
    std::optional<std::string> checkAssets;  // the folder to check ("" until given: --assets)
    std::optional<std::string> map;          // the PNG file of the level's map
    bool watchAssets = false;
};

#ifdef NDEBUG
constexpr bool kDevBuild = false;
#else
constexpr bool kDevBuild = true;  // the dev build's window watches the data files unasked
#endif

// "WIDTHxHEIGHT" in pixels, each 1 to 16384; nothing for anything else.
std::optional<glm::ivec2> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char end = 0;
    // The extra %c catches trailing text, so exactly two conversions mean the string ended after
    // the height: "540x960" gives 2, "540x960p" gives 3 and "540" gives 1.
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2) return std::nullopt;
    // %d also reads signs and zero, so "-5x960" gets this far and is refused here.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return std::nullopt;
    return glm::ivec2(w, h);
}

// A seed is a whole number 0 to 2^64 - 1 written in digits: "-1", 2^64 and "1e23" are refused,
// never wrapped or rounded into another seed.
std::string SeedProblem(const std::string& text) {
    // The result is the message a CLI11 validator expects: an empty string accepts the text,
    // anything else is the reason for refusing it.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no sign or leading blank for an unsigned value and reports 2^64 as out of
    // range; "1e23" parses as 1 and stops at the e, which only the comparison with the end
    // catches.
    if (text.empty() || error != std::errc() || at != end) return "expected a whole number from 0 to 18446744073709551615";
    return {};
}

// Every fault of the data files, one a line on standard error, or one summary line.
int CheckAssets(const std::string& dir) {
    // Faults and summary go to different streams, and the return value becomes the process's exit
    // code: 1 with any fault, 0 with none.
    const content::AssetReport report = content::CheckAssets(dir);
    for (const std::string& error : report.errors) std::cerr << error << "\n";
    if (!report.errors.empty()) return 1;
    std::cout << report.Summary(dir) << "\n";
    return 0;
}

// Carries out the parsed command line and returns the exit code. The asset check and the map
// drawing leave first, before the logs and the data dir are set up; exceptions pass through to
// main, which turns them into one line.
int Run(const CommandLine& cl) {
    // An empty string means the option came without a folder, so --check-assets together with
    // --assets foo checks foo.
    if (cl.checkAssets) return CheckAssets(cl.checkAssets->empty() ? cl.assets : *cl.checkAssets);
    if (cl.map) {
#ifdef __EMSCRIPTEN__
        std::cerr << "cellblock: --map is a desktop tool\n";
        return 1;
#else
        // Without --data-dir this stays empty instead of being resolved to the default data dir,
        // as it is for play further down.
        const auto data = cl.dataDir ? std::optional<std::filesystem::path>(*cl.dataDir) : std::nullopt;
        return app::DrawLevelMap(cl.assets, *cl.map, data, std::cout, std::cerr);
#endif
    }
    platform::DebugLog().ToConsole(cl.verbose);
    platform::DevLog().Enabled(cl.devLog);
    platform::DevLog().ToConsole(cl.devLog);
    // A script that cannot be read is a bad command line: say so before the data dir is touched.
    std::ifstream script;
    if (cl.script) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*cl.script, ec)) script.open(*cl.script);
        if (!script) {
            std::cerr << "cellblock: cannot read the script " << *cl.script << "\n";
            return 1;
        }
    }
    const auto dataDir = platform::ResolveDataDir(cl.dataDir ? std::optional<std::filesystem::path>(*cl.dataDir)
                                                             : std::nullopt);
    app::SessionOptions options;
    options.dataDir = dataDir;
    options.assetsDir = cl.assets;
    options.seed = cl.seed;
    options.dt = cl.dt;
    options.reset = cl.reset;
    // The flag turns watching on in any mode. The dev build's default needs both --headless and
    // --script absent, so a scripted screenshot run is not watched unless asked, although it opens
    // a window.
    options.watchAssets = cl.watchAssets || (kDevBuild && !cl.headless && !cl.script);
    // The directory has to be prepared before the next line, which puts the log file inside it.
    platform::PrepareDataDir(dataDir);
    platform::DebugLog().ToFile(dataDir / "cellblock.log");
    app::WindowedOptions window;
    // The dereference relies on the option's validator having refused whatever ParseSize cannot
    // read, and on the default "540x960" being readable; a new default must parse too.
    window.windowSize = *ParseSize(cl.windowSize);
    window.fullscreen = cl.fullscreen;
    window.showFrameTimes = cl.frameTimes;
    if (cl.screenshot) window.screenshot = *cl.screenshot;
    window.frames = cl.frames;
    window.dataDir = dataDir;
    window.msaaSamples = cl.msaa;
    window.bot = cl.bot;
    // Only a pointer is handed over, so the stream in this function must outlive the window run.
    // Without --screenshot the script goes to the headless runner below instead.
    if (cl.script && cl.screenshot) window.script = &script;
#ifdef __EMSCRIPTEN__
    // On a page the browser's frame loop outlives this function (src/app/web/WebRunner.cpp).
    static app::GameSession session(options);
    // Here any --script run is headless, even with --screenshot, unlike in the desktop branch.
    if (!cl.headless && !cl.script) return app::RunWindowed(session, window);
#else
    // The window opens while the session builds.
    if (!cl.headless && (!cl.script || cl.screenshot)) return app::RunWindowed(options, window);
    // Reached only by headless runs; the windowed call above is given the options instead of a
    // finished session.
    app::GameSession session(options);
#endif
    // The two headless calls differ only in the stream they read commands from. A script is taken
    // before the terminal check, so it never prints the typing hint.
    if (cl.script) return app::RunHeadless(session, script, std::cout, std::cerr, cl.bot);
    // Someone typing at a terminal gets a pointer; a pipe gets only the protocol.
    if (::isatty(STDIN_FILENO))
        std::cerr << "cellblock: type protocol lines, e.g. {\"cmd\":\"state\"}; see README\n";
    return app::RunHeadless(session, std::cin, std::cout, std::cerr, cl.bot);
}

}  // namespace

// Declares the options, parses, then runs. The validators work during the parse, so Run sees only
// values they accepted.
int main(int argc, char** argv) {
    CLI::App cli{"Cellblock, a prison arcade-idle game"};
    CommandLine cl;
    // The texts are the README's command-line table, word for word (a test holds the two together).
    cli.set_help_flag("-h,--help", "print these options and exit");
    cli.set_version_flag("--version", "cellblock " CELLBLOCK_VERSION " (commit " CELLBLOCK_COMMIT ")",
                         "print the version and the commit it was built from, and exit");
    cli.add_flag("--headless", cl.headless, "no window; the automation protocol drives the game");
    cli.add_flag("--bot", cl.bot,
                 "the autopilot plays: in the window (a demo; any touch of the stick or a button takes over), or "
                 "headless through every tick");
    cli.add_option("--data-dir", cl.dataDir,
                   "where progress is kept, created when missing (default: $XDG_DATA_HOME/cellblock, "
                   "else ~/.local/share/cellblock)")
        ->type_name("DIR");
    cli.add_option("--assets", cl.assets,
                   "the folder of level.json, config/ and tutorial/ (default: the repository's assets/)")
        ->type_name("DIR");
    cli.add_option("--script", cl.script, "read protocol lines from FILE instead of standard input (headless; with --screenshot, "
                   "in the window before its frames)")
        ->type_name("FILE");
    cli.add_option("--seed", cl.seed,
                   "the random seed, 0 to 18446744073709551615 (default 1): a run with the same seed and input is "
                   "the same")
        ->type_name("N")
        ->check(CLI::Validator(SeedProblem, ""));
    // Range accepts both ends; its description is blanked so that the help does not repeat the
    // range the text already states.
    cli.add_option("--dt", cl.dt, "the fixed frame delta in seconds, 0.001 to 1 (default 1/60)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.001f, 1.0f).description(""));
    cli.add_flag("--reset", cl.reset, "start as a first launch, keeping the old progress and tutorial records aside");
    cli.add_flag("--verbose", cl.verbose, "print the debug log on the console (it always goes to cellblock.log)");
    cli.add_flag("--dev-log", cl.devLog, "also print the framework's development log (state changes) on the console");
    cli.add_option("--window-size", cl.windowSize,
                   "the window's size in pixels (default 540x960, portrait); it stays resizable")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](const std::string& v) { return ParseSize(v) ? std::string() : "expected WIDTHxHEIGHT, such as 540x960"; },
            ""));
    cli.add_flag("--fullscreen", cl.fullscreen, "start fullscreen (F11 toggles)");
    cli.add_flag("--frame-times", cl.frameTimes, "show the frame-time overlay from the start (F2 toggles)");
    cli.add_option("--msaa", cl.msaa,
                   "multisampling of the window, 0 (off) to 16 (default: 4 on graphics hardware, off on "
                   "software GL)")
        ->type_name("N")
        ->check(CLI::Range(0, 16).description(""));
    cli.add_option("--screenshot", cl.screenshot, "render --frames frames of the --dt delta, write FILE (PNG) and quit")
        ->type_name("FILE");
    cli.add_option("--frames", cl.frames, "how many frames --screenshot renders first, 1 to 100000 (default 60)")
        ->type_name("N")
        ->check(CLI::Range(1, 100000).description(""));
    cli.add_option("--check-assets", cl.checkAssets,
                   "check every data file of DIR (DIR may be left out: --assets) and the level's placement rules, "
                   "print every fault found, one a line, and exit (1 when there is one)")
        ->type_name("DIR")
        ->expected(0, 1);
    cli.add_flag("--watch-assets", cl.watchAssets,
                 "check a changed data file and, if it is sound, rebuild the prison from it in place, keeping the "
                 "record, the character's place and the tutorial's progress (default on in a dev build's window)");
    cli.add_option("--map", cl.map,
                   "draw the level of --assets from above into FILE (PNG) and exit; with --data-dir, what "
                   "its player's record has bought too")
        ->type_name("FILE");
    try {
        // Help and version requests arrive as exceptions too, and both derive from ParseError, so
        // their handlers must stay above it; otherwise asking for help would print an error line
        // and return 1. For these two, exit prints the requested text and returns 0.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        // One line and exit code 1, as for every other start-up failure.
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::cerr << "cellblock: " << message << " (cellblock --help lists the options)\n";
        return 1;
    }
    // Handlers are tried in order, so std::exception has to stay last: placed higher it could take
    // the others' errors and report a bad data file as an internal error. Each handler only
    // prints; the return after them gives the exit code.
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
