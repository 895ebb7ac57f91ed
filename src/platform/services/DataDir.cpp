/*
 * Chooses a path and, as a separate step, makes it usable. ResolveDataDir takes the first
 * non-empty source; PrepareDataDir then creates and tests the path it is handed, reporting trouble
 * by throwing.
 */
#include "platform/services/DataDir.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/services/StorageError.h"

namespace platform {

namespace {
std::optional<std::filesystem::path> FromEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset; otherwise an empty XDG_DATA_HOME would yield the
    // relative path "cellblock".
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}
}  // namespace

std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& option) {
    if (option && !option->empty()) return *option;
    if (auto xdg = FromEnv("XDG_DATA_HOME")) return *xdg / "cellblock";
    if (auto home = FromEnv("HOME")) return *home / ".local" / "share" / "cellblock";
    return std::filesystem::path(".cellblock");  // no home at all: beside the working dir
}

void PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    // exists also returns false on an error, so creation is tried and its message reported.
    if (!std::filesystem::exists(dir, ec)) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            throw StorageError("cannot create the data dir " + dir.string() + ": " + ec.message() +
                               " (choose another with --data-dir)");
    }
    // Catches a plain file at this path, which passes the exists test above.
    if (!std::filesystem::is_directory(dir, ec))
        throw StorageError("the data dir " + dir.string() +
                           " is not a directory (choose another with --data-dir)");
    // Creating files in a directory takes both write and search permission.
    if (::access(dir.c_str(), W_OK | X_OK) != 0)
        throw StorageError("the data dir " + dir.string() +
                           " cannot be written (check its permissions or use --data-dir)");
}

}  // namespace platform
