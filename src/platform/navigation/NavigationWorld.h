// The navigation service: the level's baked NavMesh and the Detour crowd that walks the
// NavigationAgents. The crowd updates in the physics step, so agents move at the fixed rate
// and before the physics world when this service is added first: the kinematic colliders on
// walking agents are then where the agents are when triggers are checked.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/EngineService.h"
#include "platform/navigation/NavMesh.h"

namespace platform {

class NavigationAgent;

struct NavigationSettings {
    int maxAgents = 128;          // [Limit: >= 1]
    float maxAgentRadius = 1.0f;  // [Units: m] [Limit: > 0]
};

class NavigationWorld : public EngineService {
public:
    explicit NavigationWorld(NavigationSettings settings = {});
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // Bakes the level's mesh and puts every agent back on it; false (and a NAV log line) on
    // bad input, leaving no mesh.
    bool Bake(const NavMeshSource& source, const NavMeshSettings& settings = {});
    // The same, through a cache file (NavMesh::BakeCached).
    bool Bake(const NavMeshSource& source, const std::filesystem::path& cacheFile, const NavMeshSettings& settings = {});
    NavMesh* Mesh() const;

    void PhysicsStep(float dt) override;

    std::size_t AgentCount() const;

private:
    friend class NavigationAgent;

    // Puts the mesh make() returns in place of the old one, the agents back on it.
    bool Use(const std::function<std::unique_ptr<NavMesh>()>& make);
    void Join(NavigationAgent& a);
    void Leave(NavigationAgent& a);
    void ParamsChanged(NavigationAgent& a);
    bool SetDestination(NavigationAgent& a, glm::vec3 target);
    void ResetPath(NavigationAgent& a);
    bool HasDestination(const NavigationAgent& a) const;
    glm::vec3 Destination(const NavigationAgent& a) const;
    glm::vec3 VelocityOf(const NavigationAgent& a) const;
    float RemainingDistance(const NavigationAgent& a) const;
    bool IsOnNavMesh(const NavigationAgent& a) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
