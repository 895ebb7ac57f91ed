/*
 * Keys, stores and loads baked mesh bytes. NavMeshKey hashes the bake's inputs; WriteNavMeshCache
 * puts that key, the data size and a checksum in a header ahead of the data, and ReadNavMeshCache
 * returns the data only once the header, file length and checksum all agree. One hash, Fnv, yields
 * both key and checksum.
 */
#include "platform/navigation/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

namespace {

constexpr std::array<char, 8> kMagic = {'C', 'B', 'N', 'A', 'V', 'M', 'S', 'H'};
// Bumped when the bake itself changes, so older files are baked again.
constexpr std::uint32_t kFormat = 1;

// Written and read as raw bytes, so field order and widths are the file layout: 8 + 4 + 4 + 8 + 8
// + 8 = 40 bytes. Changing them calls for a new kFormat.
struct Header {
    std::array<char, 8> magic{};
    std::uint32_t format = 0;
    std::uint32_t detourVersion = 0;
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

struct Fnv {
    std::uint64_t h = 14695981039346656037ULL;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes the object's own memory, so a T holding pointers would contribute addresses, not
        // contents.
        Bytes(&v, sizeof v);
    }
    void Box(const NavBox& b) {
        Value(b.center);
        Value(b.size);
        Value(b.rotation);
    }
};

}  // namespace

std::uint64_t NavMeshKey(const NavMeshSource& source, const NavMeshSettings& settings) {
    Fnv f;
    f.Value(kFormat);
    f.Value(settings);
    // Each count precedes its list so that moving a box between lists changes the key: floors {A},
    // obstacles {B} and floors {A, B}, obstacles {} feed the same box bytes, but counts 1, 1
    // against 2, 0.
    f.Value(source.floors.size());
    for (const NavBox& b : source.floors) f.Box(b);
    f.Value(source.obstacles.size());
    for (const NavBox& b : source.obstacles) f.Box(b);
    f.Value(source.zones.size());
    for (const NavZone& z : source.zones) {
        f.Box(z.box);
        f.Value(z.id);
    }
    return f.h;
}

std::optional<std::vector<unsigned char>> ReadNavMeshCache(const std::filesystem::path& file, std::uint64_t key,
                                                           std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "no cached mesh";
        return std::nullopt;
    }
    Header h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h) || h.magic != kMagic) {
        why = "the cached mesh is not a mesh file";
        return std::nullopt;
    }
    if (h.format != kFormat || h.detourVersion != DT_NAVMESH_VERSION) {
        why = "the cached mesh is of an older format";
        return std::nullopt;
    }
    if (h.key != key) {
        why = "the cached mesh was baked from other geometry";
        return std::nullopt;
    }
    std::error_code ec;
    // Compared before the buffer is allocated, so a damaged size field cannot request a huge one.
    // A size of 1000 needs a file of exactly 1040 bytes.
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec || fileSize != sizeof h + h.size) {
        why = "the cached mesh is truncated";
        return std::nullopt;
    }
    std::vector<unsigned char> data(h.size);
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        why = "the cached mesh cannot be read";
        return std::nullopt;
    }
    Fnv sum;
    sum.Bytes(data.data(), data.size());
    if (sum.h != h.checksum) {
        why = "the cached mesh is damaged";
        return std::nullopt;
    }
    return data;
}

bool WriteNavMeshCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<unsigned char>& data) {
    Header h;
    h.magic = kMagic;
    h.format = kFormat;
    h.detourVersion = DT_NAVMESH_VERSION;
    h.key = key;
    h.size = data.size();
    Fnv sum;
    sum.Bytes(data.data(), data.size());
    h.checksum = sum.h;
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The block closes this stream before the rename; the flush brings out buffered write
        // errors while the old file is still in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace platform
