// Where the progress, the logs and the analytics outbox live: --data-dir when given, else
// $XDG_DATA_HOME/cellblock, else ~/.local/share/cellblock.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// Picks the directory from the option and the environment; touches nothing on disk.
std::filesystem::path ResolveDataDir(const std::optional<std::filesystem::path>& option);

// Creates the directory when missing and checks it can be written; throws StorageError.
void PrepareDataDir(const std::filesystem::path& dir);

}  // namespace platform
