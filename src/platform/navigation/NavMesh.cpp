/*
 * Wraps a Detour navigation mesh: bakes it or takes it from a cache file, answers nearest-point
 * and path queries, and opens or closes parts of it. Both ways of making one end in FromData,
 * which builds the mesh, its query object and two filters. Opening and closing only rewrites
 * polygon flags; the path filter reads them at each search, so a change counts from the next query
 * without a new bake.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Log.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshCache.h"

namespace platform {

namespace {

// Sizes both the polygon corridor and the corner list in FindPath; a corridor cut off here comes
// back as a partial path.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxQueryNodes = 4096;
// How far from a point the mesh is looked for. [Units: m]
constexpr std::array<float, 3> kReach = {2.0f, 2.0f, 2.0f};

glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

struct NavMesh::Impl {
    // The query goes first because it points into the mesh. Both calls accept null, so an Impl
    // left half built by FromData is freed here as well.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    NavMeshSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;   // open polygons only
    dtQueryFilter anyPoly;  // closed ones too (to reopen them)
};

// Starts at the second corner, so a path with none or one has length 0. Corners (0,0,0), (3,0,0),
// (3,0,4) give 3 + 4 = 7.
float NavPath::Length() const {
    float d = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined where Impl is complete, as unique_ptr needs that to delete it.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Bake(const NavMeshSource& source, const NavMeshSettings& settings) {
    NavBakeResult baked = BakeNavMeshData(source, settings);
    if (baked.data.empty()) {
        DebugLog().Write("NAV", "cannot bake the navigation mesh: " + baked.error);
        return nullptr;
    }
    auto mesh = FromData(baked.data, settings);
    if (mesh) DebugLog().Write("NAV", "baked " + std::to_string(mesh->PolygonCount()) + " polygons");
    return mesh;
}

std::unique_ptr<NavMesh> NavMesh::BakeCached(const NavMeshSource& source, const std::filesystem::path& cacheFile,
                                             const NavMeshSettings& settings) {
    // The reader and the writer get the same key, which ties the file to the source and settings
    // it was baked from.
    const std::uint64_t key = NavMeshKey(source, settings);
    std::string why;
    if (const auto cached = ReadNavMeshCache(cacheFile, key, why)) {
        // Data that was read can still be refused by Detour; then control falls through to a fresh
        // bake, with the reason in why for the log.
        if (auto mesh = FromData(*cached, settings)) {
            DebugLog().Write("NAV", "took the baked mesh (" + std::to_string(mesh->PolygonCount()) +
                                        " polygons) from " + cacheFile.string());
            return mesh;
        }
        why = "Detour refused the cached mesh";
    }
    DebugLog().Write("NAV", why + " (" + cacheFile.string() + "): baking");
    NavBakeResult baked = BakeNavMeshData(source, settings);
    if (baked.data.empty()) {
        DebugLog().Write("NAV", "cannot bake the navigation mesh: " + baked.error);
        return nullptr;
    }
    auto mesh = FromData(baked.data, settings);
    if (mesh) DebugLog().Write("NAV", "baked " + std::to_string(mesh->PolygonCount()) + " polygons");
    // Written only once Detour has accepted the data, so refused data is never cached. A failed
    // write costs just the log line: the mesh is still returned.
    if (mesh && !WriteNavMeshCache(cacheFile, key, baked.data))
        DebugLog().Write("NAV", "cannot keep the baked mesh in " + cacheFile.string());
    return mesh;
}

std::unique_ptr<NavMesh> NavMesh::FromData(const std::vector<unsigned char>& bytes, const NavMeshSettings& settings) {
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->mesh = dtAllocNavMesh();
    impl->query = dtAllocNavMeshQuery();
    const int size = static_cast<int>(bytes.size());
    // The mesh will free this block itself with dtFree, because of DT_TILE_FREE_DATA, so it must
    // come from dtAlloc and can't be the vector's own memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    std::memcpy(data, bytes.data(), bytes.size());
    if (dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        // The mesh owns the block only after a successful init, so here it is still ours to free.
        // In the query failure below the mesh already owns it, and Impl's destructor frees
        // everything.
        dtFree(data);
        DebugLog().Write("NAV", "Detour refused the baked mesh data");
        return nullptr;
    }
    if (dtStatusFailed(impl->query->init(impl->mesh, kMaxQueryNodes))) {
        DebugLog().Write("NAV", "cannot set up navigation queries");
        return nullptr;
    }
    // Detour passes a polygon that has at least one include flag and no exclude flag. An open one
    // has kWalk and passes; a closed one has kWalk and kClosed, so this filter rejects it and
    // anyPoly finds it.
    impl->filter.setIncludeFlags(kWalk);
    impl->filter.setExcludeFlags(kClosed);
    impl->anyPoly.setIncludeFlags(0xffff);
    impl->anyPoly.setExcludeFlags(0);
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

const NavMeshSettings& NavMesh::Settings() const { return impl_->settings; }

dtNavMesh* NavMesh::Detour() const { return impl_->mesh; }

int NavMesh::PolygonCount() const {
    const dtNavMesh& m = *impl_->mesh;
    int n = 0;
    // Slots without a header hold no tile. Each polygon counts, open or closed.
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

std::vector<std::vector<glm::vec3>> NavMesh::Polygons() const {
    std::vector<std::vector<glm::vec3>> out;
    const dtNavMesh& m = *impl_->mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            // Skips off-mesh connections, which are links between two points and have no surface.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            std::vector<glm::vec3> corners;
            for (int v = 0; v < poly.vertCount; ++v) {
                // Vertices are packed as x, y, z, so vertex 5 starts at float 15.
                const float* at = &t->verts[poly.verts[v] * 3];
                corners.emplace_back(at[0], at[1], at[2]);
            }
            out.push_back(std::move(corners));
        }
    }
    return out;
}

std::optional<glm::vec3> NavMesh::NearestPoint(glm::vec3 p) const {
    dtPolyRef ref = 0;
    float nearest[3];
    const float at[3] = {p.x, p.y, p.z};
    // Detour reports success even when nothing is within reach and leaves the reference 0, so both
    // are tested. Closed polygons are passed over, so the point may lie on an open neighbour.
    if (dtStatusFailed(impl_->query->findNearestPoly(at, kReach.data(), &impl_->filter, &ref, nearest)) || !ref)
        return std::nullopt;
    return ToGlm(nearest);
}

NavPath NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    NavPath out;
    const dtNavMeshQuery& q = *impl_->query;
    const dtQueryFilter& f = impl_->filter;
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    // The statuses can go unread: the references start at 0, so a failed search and an empty one
    // both stop at the test below.
    q.findNearestPoly(a, kReach.data(), &f, &startRef, start);
    q.findNearestPoly(b, kReach.data(), &f, &endRef, end);
    if (!startRef || !endRef) return out;
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int count = 0;
    const dtStatus st = q.findPath(startRef, endRef, start, end, &f, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return out;
    // The path is partial if Detour says so, as when the goal can't be reached, or if the corridor
    // ends on another polygon, as when it was cut at kMaxPathPolys.
    const bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[static_cast<std::size_t>(count - 1)] != endRef;
    // Moves the end to the point of the last reached polygon that is nearest to the goal asked
    // for, since the goal's own polygon is not in the corridor.
    if (partial) q.closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], b, end, nullptr);
    std::array<float, 3 * kMaxPathPolys> straight{};
    int corners = 0;
    // Pulls the corridor tight into the corners where the path bends, start and end included.
    // These two are the points found on the mesh, not the raw from and to.
    q.findStraightPath(start, end, polys.data(), count, straight.data(), nullptr, nullptr, &corners, kMaxPathPolys);
    for (int i = 0; i < corners; ++i) out.corners.push_back(ToGlm(&straight[static_cast<std::size_t>(3 * i)]));
    out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return out;
}

// A zone is the set of polygons whose area value equals the id.
void NavMesh::ZoneOpen(int id, bool open) {
    dtNavMesh& m = *impl_->mesh;
    // Detour's public getTile is the const one; the call through a const reference selects it.
    const dtNavMesh& tiles = m;
    int changed = 0;
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = tiles.getTile(t);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = m.getPolyRefBase(tile);
        for (int i = 0; i < tile->header->polyCount; ++i) {
            if (tile->polys[i].getArea() != id) continue;
            // A polygon's reference is its tile's base with its index in the low bits. The flags
            // are set outright, not toggled, so repeating a call changes nothing more, and the
            // polygon still counts as changed.
            m.setPolyFlags(base | static_cast<dtPolyRef>(i), open ? kWalk : kWalk | kClosed);
            ++changed;
        }
    }
    if (changed == 0) DebugLog().Write("NAV", "zone " + std::to_string(id) + " has no polygons");
}

void NavMesh::BoxOpen(const NavBox& box, bool open) {
    // Finds the half size of the upright box around the turned one, taking the largest reach of
    // its eight corners on each axis. Size (4, 2, 1) turned 90 degrees about y gives (0.5, 1, 2).
    glm::vec3 half(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        half = glm::max(half, glm::abs(box.rotation * (c * box.size)));
    }
    const float centre[3] = {box.center.x, box.center.y, box.center.z};
    const float extents[3] = {half.x, half.y, half.z};
    std::array<dtPolyRef, 256> found{};
    int count = 0;
    impl_->query->queryPolygons(centre, extents, &impl_->anyPoly, found.data(), &count, static_cast<int>(found.size()));
    // Flags belong to whole polygons, so one that the box only partly covers opens or closes
    // entirely. One call changes at most the 256 that found can hold.
    for (int i = 0; i < count; ++i)
        impl_->mesh->setPolyFlags(found[static_cast<std::size_t>(i)], open ? kWalk : kWalk | kClosed);
}

}  // namespace platform
