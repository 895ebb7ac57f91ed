// Notices a change of the data files: each file's modification time and size, compared at
// every look (a few stat calls, cheap enough for every frame of a designer's session).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace app {

class AssetWatcher {
public:
    AssetWatcher(std::filesystem::path dir, std::vector<std::string> files);
    // True once after any file changed, appeared or went away since the last look.
    bool Changed();

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool present = false;
        bool operator==(const Stamp&) const = default;
    };
    std::vector<Stamp> Look() const;

    std::filesystem::path dir_;
    std::vector<std::string> files_;
    std::vector<Stamp> seen_;
};

}  // namespace app
