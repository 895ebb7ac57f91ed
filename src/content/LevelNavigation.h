// Bakes the navigation mesh of every newly built prison: the floors are walkable, walls are
// obstacles, and each blocker is a closable zone of the mesh, closed while its blocker stands.
// With a cache file the bake is done once per level geometry and kept there between runs.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/EngineService.h"

namespace platform {
class Engine;
class NavigationWorld;
}  // namespace platform

namespace content {

class LevelNavigation : public platform::EngineService {
public:
    // The widest level (floors, walls and blockers) the mesh is baked for, each way: its grid
    // of 0.1 m cells must stay within the bake's 4096 x 4096. [Units: m]
    static constexpr float kMaxLevelSide = 400.0f;

    LevelNavigation(platform::Engine& engine, platform::NavigationWorld& navigation)
        : engine_(&engine), navigation_(&navigation) {}

    // Throws ContentError when no mesh can be baked: the game does not run without one.
    void SceneLoaded() override;
    // Where the baked mesh is kept (empty: bake every time).
    void CacheFile(std::filesystem::path file) { cacheFile_ = std::move(file); }

    // Opens or closes the mesh across the blocker of that name ("Blocker.Yard").
    void BlockerOpen(const std::string& blockerName, bool open);

private:
    platform::Engine* engine_;
    platform::NavigationWorld* navigation_;
    std::map<std::string, int> blockerZones_;
    std::filesystem::path cacheFile_;
};

}  // namespace content
