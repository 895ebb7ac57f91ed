/*
 * Turns floor, obstacle and zone boxes into the byte block Detour loads, through Recast's stages
 * for a single tile. Boxes become triangles and are rasterised into columns of spans; filters,
 * erosion and zone marks then settle what can be walked on, and regions, contours and polygons are
 * traced from what is left. Each stage reads the one before, so their order is fixed. A failure
 * returns empty data with a reason.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace platform {

namespace {

// Recast's working sets, freed by their own functions.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

// Detour's own limit is also 6, and it refuses data with more.
constexpr int kVertsPerPoly = 6;
constexpr int kMaxGridCells = 4096 * 4096;

struct Triangles {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// Twelve triangles per box; a face is walkable when it is a floor's top and not too steep.
void AddBox(Triangles& out, const NavBox& box, bool floor, float maxSlopeDegrees) {
    // Corner numbers are bits: 1 is +x, 2 is +y, 4 is +z, so 2, 3, 6 and 7 are the top. The order
    // of the faces matters too, as index 0 is taken for the top below.
    static constexpr std::array<std::array<int, 4>, 6> kFaces = {{
        {2, 3, 7, 6},  // +y (top)
        {0, 4, 5, 1},  // -y
        {1, 5, 7, 3},  // +x
        {0, 2, 6, 4},  // -x
        {4, 6, 7, 5},  // +z
        {0, 1, 3, 2},  // -z
    }};
    const int base = static_cast<int>(out.verts.size() / 3);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const glm::vec3 p = box.center + box.rotation * (corner * box.size);
        out.verts.insert(out.verts.end(), {p.x, p.y, p.z});
    }
    // The cosine of the box's tilt: 30 degrees gives 0.87, above the 0.71 that a 45 degree limit
    // asks for. A floor turned upside down gives -1 and gets no walkable face.
    const float up = (box.rotation * glm::vec3(0, 1, 0)).y;
    const bool topWalkable = floor && up >= std::cos(glm::radians(maxSlopeDegrees));
    for (std::size_t f = 0; f < kFaces.size(); ++f) {
        const auto& q = kFaces[f];
        const unsigned char area = (f == 0 && topWalkable) ? RC_WALKABLE_AREA : RC_NULL_AREA;
        out.tris.insert(out.tris.end(), {base + q[0], base + q[1], base + q[2]});
        out.tris.insert(out.tris.end(), {base + q[0], base + q[2], base + q[3]});
        out.areas.insert(out.areas.end(), {area, area});
    }
}

std::string CheckSettings(const NavMeshSettings& s) {
    // Written as not-above-zero so that NaN fails as well.
    if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and height must be above zero";
    if (!(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0)
        return "agent height must be above zero, radius and climb not below";
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope <= 90)) return "slope must be 0..90 degrees";
    return {};
}

void MarkZone(rcContext& ctx, const NavZone& zone, rcCompactHeightfield& chf) {
    std::array<float, 12> footprint{};
    for (int i = 0; i < 4; ++i) {
        // Walks round the rectangle, (-,-), (+,-), (+,+), (-,+) in x and z; the bit order used in
        // AddBox would make the outline cross itself.
        const glm::vec3 corner((i == 1 || i == 2) ? 0.5f : -0.5f, 0.0f, (i >= 2) ? 0.5f : -0.5f);
        const glm::vec3 p = zone.box.center + zone.box.rotation * (corner * zone.box.size);
        footprint[static_cast<std::size_t>(3 * i)] = p.x;
        footprint[static_cast<std::size_t>(3 * i + 1)] = p.y;
        footprint[static_cast<std::size_t>(3 * i + 2)] = p.z;
    }
    // The height range ignores rotation, so a zone is taken as turned about y alone.
    const float half = 0.5f * zone.box.size.y;
    // Restamps walkable spans and skips the rest, so a zone cannot create floor. Where zones
    // overlap, the later one wins.
    rcMarkConvexPolyArea(&ctx, footprint.data(), 4, zone.box.center.y - half, zone.box.center.y + half,
                         static_cast<unsigned char>(zone.id), chf);
}

// Triangles only make surfaces, so a rasterised box would be hollow and the floor under a wide
// obstacle would stay walkable. Obstacles are filled as solid columns instead.
bool FillObstacle(rcContext& ctx, const NavBox& box, rcHeightfield& hf, int mergeThreshold) {
    glm::vec3 half(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 c((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        half = glm::max(half, glm::abs(box.rotation * (c * box.size)));
    }
    const glm::vec3 origin(hf.bmin[0], hf.bmin[1], hf.bmin[2]);
    // From here in cells: a box from 4 to 6 m past the origin covers 40 to 60 at 0.1 m.
    const glm::vec3 lo = (box.center - half - origin) / glm::vec3(hf.cs, hf.ch, hf.cs);
    const glm::vec3 hi = (box.center + half - origin) / glm::vec3(hf.cs, hf.ch, hf.cs);
    // Clamped to the grid and rounded outwards; cells outside the turned box are dropped one by
    // one below.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::ceil(hi.x)));
    const int z0 = std::max(0, static_cast<int>(std::floor(lo.z)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::ceil(hi.z)));
    const auto toSpan = [](float v) {
        return static_cast<unsigned short>(std::clamp(v, 0.0f, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    };
    const unsigned short bottom = toSpan(std::floor(lo.y));
    const unsigned short top = toSpan(std::ceil(hi.y));
    const glm::quat inverse = glm::inverse(box.rotation);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // Takes the cell's centre at the box's mid height, then turns it back into the box's
            // own axes for a plain size test.
            const glm::vec3 cell = origin + glm::vec3((static_cast<float>(x) + 0.5f) * hf.cs, box.center.y - origin.y,
                                                      (static_cast<float>(z) + 0.5f) * hf.cs);
            const glm::vec3 local = inverse * (cell - box.center);
            if (std::abs(local.x) > 0.5f * box.size.x || std::abs(local.z) > 0.5f * box.size.z) continue;
            if (!rcAddSpan(&ctx, hf, x, z, bottom, top, RC_NULL_AREA, mergeThreshold)) return false;
        }
    return true;
}

NavBakeResult Fail(std::string why) { return {{}, std::move(why)}; }

}  // namespace

NavBakeResult BakeNavMeshData(const NavMeshSource& source, const NavMeshSettings& s) {
    if (std::string bad = CheckSettings(s); !bad.empty()) return Fail(bad);
    if (source.floors.empty()) return Fail("no floor to bake");
    // 0 and 63 are Recast's null and walkable areas, so a zone must not share them.
    for (const NavZone& z : source.zones)
        if (z.id < 1 || z.id > 62) return Fail("zone ids must be 1..62, got " + std::to_string(z.id));

    Triangles geo;
    for (const NavBox& b : source.floors) AddBox(geo, b, true, s.agentMaxSlope);
    // Obstacles count towards the bounds too.
    for (const NavBox& b : source.obstacles) AddBox(geo, b, false, s.agentMaxSlope);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the agent is not taken as smaller or
    // abler than asked: at 0.1 m cells a radius of 0.35 m is 4 cells, a climb of 0.35 m is 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // In cells: at 0.1 m, lone regions under 0.64 square metres are dropped and those under 4 are
    // merged with a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.detailSampleDist = 6.0f * s.cellSize;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(geo.verts.data(), static_cast<int>(geo.verts.size() / 3), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells)
        return Fail("the level is too large for a cell size of " + std::to_string(s.cellSize) + " m");

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory for the height field");
    const int triCount = static_cast<int>(geo.tris.size() / 3);
    if (!rcRasterizeTriangles(&ctx, geo.verts.data(), static_cast<int>(geo.verts.size() / 3),
                              geo.tris.data(), geo.areas.data(), triCount, *solid, cfg.walkableClimb))
        return Fail("rasterising the level failed");
    // After rasterising, so the columns merge with the floor's spans, and before the filters that
    // judge them. Where overlapping tops lie within walkableClimb, the walkable mark survives, so
    // a low obstacle can still be stepped on.
    for (const NavBox& b : source.obstacles)
        if (!FillObstacle(ctx, b, *solid, cfg.walkableClimb)) return Fail("filling obstacles failed");
    // Must come before the ledge filter, whose marks it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    // Erosion pulls the floor's edge in by the radius, so a path for the agent's centre keeps its
    // body clear.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
        return Fail("building the compact height field failed");
    // Before the regions, which do not cross area ids: zone borders become polygon borders, and a
    // polygon belongs to one zone or none.
    for (const NavZone& z : source.zones) MarkZone(ctx, z, *chf);
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("building regions failed");

    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return Fail("building polygons failed");
    if (poly->npolys == 0) return Fail("no walkable floor is left once obstacles are taken out");
    // Polygons index vertices with unsigned short, and 0xffff marks an unused corner.
    if (poly->nverts >= std::numeric_limits<unsigned short>::max())
        return Fail("too many vertices for one mesh tile");
    // Zones start open too; their id lives in the area, not the flags.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = NavMesh::kWalk;

    dtNavMeshCreateParams params{};
    // Borrowed pointers: poly and detail must live until dtCreateNavMeshData has copied from them.
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* raw = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &raw, &size)) return Fail("creating the Detour data failed");
    NavBakeResult out;
    // Copied out so that Detour's block can go back through dtFree.
    out.data.assign(raw, raw + size);
    dtFree(raw);
    return out;
}

}  // namespace platform
