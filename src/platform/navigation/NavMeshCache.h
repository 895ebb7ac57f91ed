// The baked navigation mesh kept on disk between runs: the Detour data with the key of the
// geometry and settings it was baked from and a checksum. A file that is missing, made from
// other geometry, truncated or damaged is never used: the caller bakes again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavMesh.h"

namespace platform {

// A hash (64-bit FNV-1a) of everything a bake reads: the boxes, the zones and the settings.
std::uint64_t NavMeshKey(const NavMeshSource& source, const NavMeshSettings& settings);

// The data stored for this key; nothing (and why in `why`) otherwise.
std::optional<std::vector<unsigned char>> ReadNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                                                           std::string& why);
// Writes through a temporary file, so a run killed while writing leaves the old file or none.
bool WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<unsigned char>& data);

}  // namespace platform
