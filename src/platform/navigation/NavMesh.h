// The baked navigation mesh (Detour) and its queries: nearest point, a path as corner points,
// and zones or boxes closed and reopened at run time. Baking (Recast) is NavMeshBuilder's.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/navigation/NavMeshSource.h"

class dtNavMesh;

namespace platform {

struct NavMeshSettings {
    float cellSize = 0.1f;       // horizontal voxel size [Units: m] [Limit: > 0]
    float cellHeight = 0.1f;     // vertical voxel size [Units: m] [Limit: > 0]
    float agentRadius = 0.4f;    // the mesh keeps this far from obstacles [Units: m] [Limit: >= 0]
    float agentHeight = 1.8f;    // headroom an agent needs [Units: m] [Limit: > 0]
    float agentMaxClimb = 0.3f;  // steps up to this are walkable [Units: m] [Limit: >= 0]
    float agentMaxSlope = 45.0f; // steepest walkable floor [Units: degrees] [Limit: 0..90]
};

enum class NavPathStatus { Complete, Partial, NoPath };

struct NavPath {
    NavPathStatus status = NavPathStatus::NoPath;
    // From the start (snapped onto the mesh) to the end, or to the nearest reachable point
    // when partial. [Units: m]
    std::vector<glm::vec3> corners;
    float Length() const;
};

class NavMesh {
public:
    // Bakes a mesh from the source; nullptr (and a NAV log line saying why) on bad input.
    static std::unique_ptr<NavMesh> Bake(const NavMeshSource& source, const NavMeshSettings& settings = {});
    // The same mesh, taken from cacheFile when that holds a bake of this very source and these
    // settings; otherwise baked and written there. A broken cache is baked again, never used.
    static std::unique_ptr<NavMesh> BakeCached(const NavMeshSource& source, const std::filesystem::path& cacheFile,
                                               const NavMeshSettings& settings = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& Settings() const;
    int PolygonCount() const;
    // Every ground polygon's corners, for drawing the mesh. [Units: m]
    std::vector<std::vector<glm::vec3>> Polygons() const;

    // The closest open point of the mesh within reach of p (2 m each way), if any.
    std::optional<glm::vec3> NearestPoint(glm::vec3 p) const;
    NavPath FindPath(glm::vec3 from, glm::vec3 to) const;

    // Closing a zone (baked from NavMeshSource::zones) or the polygons a box touches makes
    // paths and agents go around them until reopened.
    void ZoneOpen(int id, bool open);
    void BoxOpen(const NavBox& box, bool open);

    // Polygon flags: every polygon walks (Detour's filter drops a polygon without flags);
    // closed ones also carry kClosed, which the filter excludes.
    static constexpr unsigned short kWalk = 1;
    static constexpr unsigned short kClosed = 2;

private:
    friend class NavigationWorld;
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    static std::unique_ptr<NavMesh> FromData(const std::vector<unsigned char>& data, const NavMeshSettings& settings);
    dtNavMesh* Detour() const;

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
