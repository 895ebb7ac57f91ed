#include "platform/navigation/NavigationWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <map>

#include "platform/Log.h"
#include "platform/SceneNode.h"
#include "platform/SceneObject.h"
#include "platform/navigation/NavigationAgent.h"

namespace platform {

namespace {

// An agent this close to its destination has arrived even with no stopping distance: the
// crowd slows agents down as they near the goal and would creep towards it. [Units: m]
constexpr float kArrived = 0.05f;
// A node moved further than this since the crowd wrote it was moved by hand. [Units: m]
constexpr float kWarpSlack = 1e-3f;
// Below this the agent is standing and keeps its facing. [Units: m/s]
constexpr float kTurnSpeed = 0.1f;

glm::vec3 ToGlm(const float* v) { return {v[0], v[1], v[2]}; }

struct AgentEntry {
    NavigationAgent* comp = nullptr;
    int index = -1;                 // in the crowd; -1 while off the mesh
    bool hasTarget = false;
    bool moving = false;            // heading for the target, not yet arrived
    bool arrived = false;           // stopped at the target: nothing is left to walk
    glm::vec3 target{0.0f};
    glm::vec3 written{0.0f};        // position last written into the node
    glm::vec3 wrote{0.0f};          // the crowd's position it was written from
    std::uint64_t wroteAt = 0;      // the node's tick just after (0: nothing written yet)
    glm::vec3 triedAt{1e30f};       // where placing it last failed
};

}  // namespace

struct NavigationWorld::Impl {
    ~Impl() { dtFreeCrowd(crowd); }

    NavigationSettings settings;
    std::unique_ptr<NavMesh> mesh;
    dtCrowd* crowd = nullptr;
    std::map<std::uint64_t, std::unique_ptr<AgentEntry>> agents;
    std::uint64_t nextSerial = 0;

    AgentEntry* Find(const NavigationAgent& a) const {
        const auto it = agents.find(a.link_.serial);
        return it == agents.end() ? nullptr : it->second.get();
    }

    dtCrowdAgentParams Params(const NavigationAgent& a) const {
        dtCrowdAgentParams p{};
        p.radius = std::min(a.radius_, settings.maxAgentRadius);
        p.height = a.height_;
        p.maxAcceleration = a.acceleration_;
        p.maxSpeed = a.speed_;
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        // No separation: it pushes from every neighbour within the query range (almost 5 m),
        // which outweighs the slowed-down approach and parks agents short of their goal.
        // Avoidance and the crowd's overlap push keep them apart.
        p.separationWeight = 0.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    void MakeCrowd() {
        dtFreeCrowd(crowd);
        crowd = nullptr;
        if (!mesh) return;
        crowd = dtAllocCrowd();
        if (!crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh->Detour())) {
            DebugLog().Write("NAV", "cannot set up the crowd");
            dtFreeCrowd(crowd);
            crowd = nullptr;
            return;
        }
        dtQueryFilter* f = crowd->getEditableFilter(0);
        f->setIncludeFlags(NavMesh::kWalk);
        f->setExcludeFlags(NavMesh::kClosed);
    }

    // Puts the agent into the crowd where its node stands, if that is on the mesh.
    void Place(AgentEntry& e) {
        if (!crowd || e.index >= 0) return;
        const glm::vec3 at = e.comp->Node().Position();
        e.triedAt = at;
        const std::optional<glm::vec3> onMesh = mesh->NearestPoint(at);
        if (!onMesh) return;
        const dtCrowdAgentParams params = Params(*e.comp);
        const float pos[3] = {onMesh->x, onMesh->y, onMesh->z};
        e.index = crowd->addAgent(pos, &params);
        if (e.index < 0) {
            DebugLog().Write("NAV", "the crowd is full: " + e.comp->Object().Name() + " stays out");
            return;
        }
        e.written = at;
        e.wroteAt = 0;
        if (e.hasTarget) Request(e);
    }

    void Remove(AgentEntry& e) {
        if (crowd && e.index >= 0) crowd->removeAgent(e.index);
        e.index = -1;
    }

    bool Request(AgentEntry& e) {
        const std::optional<glm::vec3> goal = mesh ? mesh->NearestPoint(e.target) : std::nullopt;
        if (!goal || e.index < 0) return false;
        const dtNavMeshQuery* q = crowd->getNavMeshQuery();
        const float at[3] = {goal->x, goal->y, goal->z};
        const float reach[3] = {2.0f, 2.0f, 2.0f};
        dtPolyRef ref = 0;
        float snapped[3];
        q->findNearestPoly(at, reach, crowd->getFilter(0), &ref, snapped);
        if (!ref || !crowd->requestMoveTarget(e.index, ref, snapped)) return false;
        e.target = ToGlm(snapped);
        e.moving = true;
        e.arrived = false;
        return true;
    }

    const dtCrowdAgent* Agent(const AgentEntry& e) const {
        return crowd && e.index >= 0 ? crowd->getAgent(e.index) : nullptr;
    }

    float Remaining(const AgentEntry& e) const {
        // An agent that stopped short by kArrived has still arrived: callers compare this
        // with a stopping distance that may be 0.
        if (!e.hasTarget || e.arrived) return 0.0f;
        const dtCrowdAgent* ag = Agent(e);
        if (!ag) return glm::distance(e.comp->Node().Position(), e.target);
        const glm::vec3 pos = ToGlm(ag->npos);
        if (!e.moving || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
            return glm::distance(pos, e.target);
        float d = 0.0f;
        glm::vec3 prev = pos;
        for (int i = 0; i < ag->ncorners; ++i) {
            const glm::vec3 c = ToGlm(&ag->cornerVerts[3 * i]);
            d += glm::distance(prev, c);
            prev = c;
        }
        // The crowd keeps a few corners only; the rest is counted as the crow flies.
        if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) d += glm::distance(prev, e.target);
        return d;
    }

    // Nodes moved by hand warp their agents; agents that stood off the mesh try again there.
    void FollowNodes() {
        for (auto& [serial, e] : agents) {
            const glm::vec3 at = e->comp->Node().Position();
            if (e->index < 0) {
                if (glm::distance(at, e->triedAt) > kWarpSlack) Place(*e);
            } else if (glm::distance(at, e->written) > kWarpSlack) {
                Remove(*e);
                Place(*e);
            }
        }
    }

    void WriteNodes() {
        for (auto& [serial, e] : agents) {
            const dtCrowdAgent* ag = Agent(*e);
            if (!ag) continue;
            SceneNode& node = e->comp->Node();
            const glm::vec3 pos = ToGlm(ag->npos);
            // A standing agent's node is left as it is: the same place written again would give
            // the same values, and every pose below the node would be worked out anew.
            if (pos != e->wrote || !node.UnchangedSince(e->wroteAt)) {
                node.Position(pos);
                e->written = node.Position();
                e->wrote = pos;
            }
            const glm::vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
            if (e->comp->UpdateRotation() && glm::length(flat) > kTurnSpeed) node.Rotation(LookRotation(flat));
            e->wroteAt = SceneNode::Now();
            if (e->moving && Remaining(*e) <= std::max(e->comp->StoppingDistance(), kArrived)) {
                crowd->resetMoveTarget(e->index);
                e->moving = false;
                e->arrived = true;
            }
        }
    }
};

NavigationWorld::NavigationWorld(NavigationSettings settings) : impl_(std::make_unique<Impl>()) {
    impl_->settings = settings;
    impl_->settings.maxAgents = std::max(1, settings.maxAgents);
}

NavigationWorld::~NavigationWorld() {
    for (auto& [serial, e] : impl_->agents) e->comp->link_.world = nullptr;
}

bool NavigationWorld::Bake(const NavMeshSource& source, const NavMeshSettings& settings) {
    return Use([&] { return NavMesh::Bake(source, settings); });
}

bool NavigationWorld::Bake(const NavMeshSource& source, const std::filesystem::path& cacheFile,
                           const NavMeshSettings& settings) {
    return Use([&] { return NavMesh::BakeCached(source, cacheFile, settings); });
}

bool NavigationWorld::Use(const std::function<std::unique_ptr<NavMesh>()>& make) {
    Impl& w = *impl_;
    for (auto& [serial, e] : w.agents) w.Remove(*e);
    // The crowd points into the old mesh: it goes first.
    dtFreeCrowd(w.crowd);
    w.crowd = nullptr;
    w.mesh = make();
    w.MakeCrowd();
    for (auto& [serial, e] : w.agents) w.Place(*e);
    return w.mesh != nullptr;
}

NavMesh* NavigationWorld::Mesh() const { return impl_->mesh.get(); }

void NavigationWorld::PhysicsStep(float dt) {
    Impl& w = *impl_;
    if (!w.crowd) return;
    w.FollowNodes();
    w.crowd->update(dt, nullptr);
    w.WriteNodes();
}

std::size_t NavigationWorld::AgentCount() const { return impl_->agents.size(); }

void NavigationWorld::Join(NavigationAgent& a) {
    if (a.link_.world == this) return;
    Impl& w = *impl_;
    if (a.link_.serial == 0) a.link_.serial = ++w.nextSerial;
    a.link_.world = this;
    auto e = std::make_unique<AgentEntry>();
    e->comp = &a;
    AgentEntry& entry = *e;
    w.agents[a.link_.serial] = std::move(e);
    w.Place(entry);
}

void NavigationWorld::Leave(NavigationAgent& a) {
    Impl& w = *impl_;
    a.link_.world = nullptr;
    const auto it = w.agents.find(a.link_.serial);
    if (it == w.agents.end()) return;
    w.Remove(*it->second);
    w.agents.erase(it);
}

void NavigationWorld::ParamsChanged(NavigationAgent& a) {
    const AgentEntry* e = impl_->Find(a);
    if (!e || e->index < 0) return;
    const dtCrowdAgentParams p = impl_->Params(a);
    impl_->crowd->updateAgentParameters(e->index, &p);
}

bool NavigationWorld::SetDestination(NavigationAgent& a, glm::vec3 target) {
    AgentEntry* e = impl_->Find(a);
    if (!e || e->index < 0) return false;
    e->target = target;
    e->hasTarget = impl_->Request(*e);
    if (!e->hasTarget) e->moving = e->arrived = false;
    return e->hasTarget;
}

void NavigationWorld::ResetPath(NavigationAgent& a) {
    AgentEntry* e = impl_->Find(a);
    if (!e) return;
    if (e->index >= 0) impl_->crowd->resetMoveTarget(e->index);
    e->hasTarget = false;
    e->moving = false;
    e->arrived = false;
}

bool NavigationWorld::HasDestination(const NavigationAgent& a) const {
    const AgentEntry* e = impl_->Find(a);
    return e && e->hasTarget;
}

glm::vec3 NavigationWorld::Destination(const NavigationAgent& a) const {
    const AgentEntry* e = impl_->Find(a);
    return e && e->hasTarget ? e->target : a.Node().Position();
}

glm::vec3 NavigationWorld::VelocityOf(const NavigationAgent& a) const {
    const AgentEntry* e = impl_->Find(a);
    const dtCrowdAgent* ag = e ? impl_->Agent(*e) : nullptr;
    return ag ? ToGlm(ag->vel) : glm::vec3(0.0f);
}

float NavigationWorld::RemainingDistance(const NavigationAgent& a) const {
    const AgentEntry* e = impl_->Find(a);
    return e ? impl_->Remaining(*e) : 0.0f;
}

bool NavigationWorld::IsOnNavMesh(const NavigationAgent& a) const {
    const AgentEntry* e = impl_->Find(a);
    return e && impl_->Agent(*e) != nullptr;
}

}  // namespace platform
