// One protocol line answered by a running headless game: every line gets one line of JSON
// back, the run goes on, and nothing crashes or throws. The game runs at the longest frame
// (--dt 1) so that a tick of an hour stays a few thousand frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/AutomationProtocol.h"
#include "app/GameSession.h"

namespace {

std::filesystem::path DataDir() {
    return std::filesystem::temp_directory_path() / ("cellblock-fuzz-" + std::to_string(::getpid()));
}

struct Game {
    Game() : dir(DataDir()), session(Options(dir)), protocol(session) {}

    static app::SessionOptions Options(const std::filesystem::path& dir) {
        std::filesystem::remove_all(dir);
        app::SessionOptions o;
        o.dataDir = dir;
        o.assetsDir = CELLBLOCK_ASSETS_DIR;
        o.dt = 1.0f;
        return o;
    }

    std::filesystem::path dir;
    app::GameSession session;
    app::AutomationProtocol protocol;
};

// Every position in the state is three numbers: a NaN or an infinity would show as null.
bool PositionsFinite(const nlohmann::json& j) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "position" || key == "facing") {
                if (!value.is_array() || value.size() != 3) return false;
                for (const auto& c : value)
                    if (!c.is_number()) return false;
            } else if (!PositionsFinite(value)) {
                return false;
            }
        }
    } else if (j.is_array()) {
        for (const auto& e : j)
            if (!PositionsFinite(e)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto game = [] {
        std::atexit([] { std::filesystem::remove_all(DataDir()); });  // libFuzzer ends its runs with exit()
        return std::make_unique<Game>();
    }();
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string::npos) return 0;  // the runner splits lines first
    const std::string answer = game->protocol.Handle(line);
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok") ||
        answer.find('\n') != std::string::npos)
        std::abort();
    if (!game->protocol.Breach().empty()) std::abort();  // a player amount went below 0
    // Now and then the whole state, as a test would read it.
    static unsigned lines = 0;
    if (++lines % 64 == 0) {
        const auto state = nlohmann::json::parse(game->protocol.Handle(R"({"cmd":"state"})"), nullptr, false);
        if (state.is_discarded() || !PositionsFinite(state)) std::abort();
    }
    // A quit ends a run; the next line starts another (the old one lets go of the data dir first).
    if (game->protocol.QuitRequested()) {
        game.reset();
        game = std::make_unique<Game>();
    }
    return 0;
}
