// One data file (CELLBLOCK_DATA_FILE, under assets/) replaced by the input, the rest shipped,
// and the whole loader run: a file is read, or refused with a ContentError naming it. Any other
// way out (a crash, a sanitizer report, another exception) is a finding. A level that is read
// is built too and its navigation mesh baked, as the first scene load does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "content/ContentError.h"
#include "content/Level.h"
#include "content/LevelNavigation.h"
#include "platform/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

std::filesystem::path CopyOfAssets() {
    const char* shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    const auto dir = base / ("cellblock-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(CELLBLOCK_ASSETS_DIR, dir, std::filesystem::copy_options::recursive);
    static const std::filesystem::path removed = dir;
    std::atexit([] { std::filesystem::remove_all(removed); });  // libFuzzer ends its runs with exit()
    return dir;
}

void BuildAndBake(const content::Level& level) {
    {
        platform::Engine engine;
        platform::NavigationWorld navigation;
        content::LevelNavigation baker(engine, navigation);
        engine.AddService(navigation);
        engine.AddService(baker);
        engine.RegisterScene(0, [&](platform::Scene& s) { level.Build(s); });
        try {
            engine.LoadScene(0);
            engine.Frame(1.0f / 60);
        } catch (const content::ContentError&) {
            // no mesh: the game stops with the message
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path assets = CopyOfAssets();
    {
        std::ofstream out(assets / CELLBLOCK_DATA_FILE, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const content::Level level = content::Level::Load(assets);
        if (std::string(CELLBLOCK_DATA_FILE) == "level.json") BuildAndBake(level);
    } catch (const content::ContentError& e) {
        if (std::string(e.what()).empty()) std::abort();
    }
    return 0;
}
