/*
 * Polls a fixed list of files by stamping them all in list order and comparing the result with the
 * stamps kept from the look before.
 */
#include "app/AssetWatcher.h"

namespace app {

// Look() reads dir_ and files_, so seen_ must stay declared after both.
AssetWatcher::AssetWatcher(std::filesystem::path dir, std::vector<std::string> files)
    : dir_(std::move(dir)), files_(std::move(files)), seen_(Look()) {}

std::vector<AssetWatcher::Stamp> AssetWatcher::Look() const {
    std::vector<Stamp> stamps;
    for (const std::string& file : files_) {
        std::error_code ec;
        Stamp s;
        s.time = std::filesystem::last_write_time(dir_ / file, ec);
        if (!ec) s.size = std::filesystem::file_size(dir_ / file, ec);
        s.present = !ec;
        // Drops a time read before the size failed, so two failed looks compare equal.
        if (ec) s = Stamp{};
        stamps.push_back(s);
    }
    return stamps;
}

bool AssetWatcher::Changed() {
    std::vector<Stamp> now = Look();
    if (now == seen_) return false;
    seen_ = std::move(now);
    return true;
}

}  // namespace app
