#include "app/WalkToCommand.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/PlayerComponent.h"
#include "app/GameSession.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace app {

namespace {

using nlohmann::json;
using platform::Collider;
using platform::NavMesh;
using platform::SceneNode;
using platform::SceneObject;

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kMaxTimeout = 3600.0;  // as a tick's longest [Units: s]
// The thumb pushes fully only once the character faces the way within this; further off it
// barely pushes, so the character turns nearly on the spot instead of swinging wide into a
// wall. [Units: rad]
constexpr float kAimed = 0.25f;
constexpr float kTurning = 0.05f;      // the deflection while turning
constexpr float kSlowing = 1.5f;       // a walk to a point slows down within this of it [Units: m]
constexpr float kCornerPassed = 0.1f;  // a path corner this near is behind the character [Units: m]

glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

std::string Text(glm::vec3 p) {
    const auto n = [](float f) { return json(std::round(static_cast<double>(f) * 1000.0) / 1000.0).dump(); };
    return "[" + n(p.x) + "," + n(p.y) + "," + n(p.z) + "]";
}

double Timeout(const json& request) {
    const auto it = request.find("timeout");
    if (it == request.end()) throw Refused("missing field 'timeout'");
    if (!it->is_number() || !std::isfinite(it->get<double>())) throw Refused("field 'timeout' must be a number");
    const double t = it->get<double>();
    if (t < 0 || t > kMaxTimeout) throw Refused("field 'timeout' must be between 0 and 3600");
    return t;
}

glm::vec3 Position(const json& field) {
    if (!field.is_array() || field.size() != 3) throw Refused("field 'position' must be an array of 3 numbers");
    glm::vec3 p(0.0f);
    for (int i = 0; i < 3; ++i) {
        const json& v = field[static_cast<std::size_t>(i)];
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            throw Refused("field 'position' must be an array of 3 numbers");
        p[i] = v.get<float>();
    }
    return p;
}

// The character's node and its interaction trigger, looked up afresh each frame.
struct Walker {
    SceneNode* body = nullptr;
    const Collider* interaction = nullptr;
};

std::optional<Walker> FindWalker() {
    const Source::Scripts::GameData* game = Corvane::Bootstrap::GameData();
    const auto* character = game ? game->playerComponent : nullptr;
    const auto* listener = character ? character->InteractListener() : nullptr;
    const Collider* trigger = listener ? listener->Object().GetComponent<Collider>() : nullptr;
    if (!trigger) return std::nullopt;
    return Walker{&character->Node(), trigger};
}

glm::vec3 Centre(const Collider& c) { return c.Node().TransformPoint(c.Center()); }

// An object's volumes: its own trigger colliders, else the triggers on the objects below it
// (a production line is touched at its give or take point).
std::vector<const Collider*> Volumes(const SceneObject& o) {
    std::vector<const Collider*> out;
    for (const Collider* c : o.GetComponents<Collider>())
        if (c->IsTrigger() && c->IsActiveAndEnabled()) out.push_back(c);
    if (!out.empty()) return out;
    for (const Collider* c : o.GetComponentsInChildren<Collider>())
        if (c->IsTrigger() && c->IsActiveAndEnabled() && &c->Object() != &o) out.push_back(c);
    return out;
}

// Where a walk ends: touching a named object's volume, or standing at a point.
struct Goal {
    std::string object;     // empty for a point
    std::size_t volume = 0;  // the volume steered to, by its index in Volumes()
    glm::vec3 point{0.0f};

    // The named object's volumes now (none once it is gone or hidden).
    std::vector<const Collider*> VolumesNow(const platform::Scene& scene) const {
        const SceneObject* o = scene.Find(object);
        return o && o->ActiveInHierarchy() ? Volumes(*o) : std::vector<const Collider*>{};
    }
    std::optional<glm::vec3> Aim(const platform::Scene& scene) const {
        if (object.empty()) return point;
        const auto volumes = VolumesNow(scene);
        if (volume >= volumes.size()) return std::nullopt;
        return Centre(*volumes[volume]);
    }
    bool Reached(const platform::Scene& scene, const platform::PhysicsWorld& physics, const Walker& w) const {
        if (object.empty()) return glm::distance(Flat(w.body->Position()), Flat(point)) <= WalkToCommand::kArrivalRadius;
        for (const Collider* v : VolumesNow(scene))
            if (physics.Touching(*w.interaction, *v)) return true;
        return false;
    }
};

// Picks the volume of the shortest whole path; refuses a goal without one.
Goal PlanToObject(const platform::Scene& scene, const NavMesh& mesh, glm::vec3 from, const std::string& name) {
    const SceneObject* o = scene.Find(name);
    if (!o) throw Refused("no object named '" + name + "'");
    if (!o->ActiveInHierarchy()) throw Refused("'" + name + "' is not shown");
    const auto volumes = Volumes(*o);
    if (volumes.empty()) throw Refused("'" + name + "' has no volume to walk to");
    Goal goal{name, 0, {}};
    float best = -1.0f;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const platform::NavPath path = mesh.FindPath(from, Centre(*volumes[i]));
        if (path.status != platform::NavPathStatus::Complete) continue;
        if (best < 0.0f || path.Length() < best) {
            best = path.Length();
            goal.volume = i;
        }
    }
    if (best < 0.0f) throw Refused("no path to '" + name + "'");
    return goal;
}

Goal PlanToPoint(const NavMesh& mesh, glm::vec3 from, glm::vec3 point) {
    const auto floor = mesh.NearestPoint(point);
    if (!floor || glm::distance(Flat(*floor), Flat(point)) > WalkToCommand::kArrivalRadius)
        throw Refused("no walkable floor at " + Text(point));
    if (mesh.FindPath(from, point).status != platform::NavPathStatus::Complete)
        throw Refused("no path to " + Text(point));
    return Goal{{}, 0, point};
}

// The stick for this frame: towards the next corner of a fresh path from where the character
// stands (so a push or a block on the way is walked round), fully only when facing it.
glm::vec2 Steer(const NavMesh& mesh, const SceneNode& body, glm::vec3 aim, bool slowDown) {
    const glm::vec3 at = body.Position();
    const platform::NavPath path = mesh.FindPath(at, aim);
    glm::vec3 next = aim;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        if (glm::distance(Flat(path.corners[i]), Flat(at)) > kCornerPassed) {
            next = path.corners[i];
            break;
        }
    glm::vec2 way = Flat(next - at);
    if (glm::length(way) < 1e-4f) return glm::vec2(0.0f);
    way = glm::normalize(way);
    glm::vec2 facing = Flat(body.Forward());
    facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : way;
    const float off = std::acos(glm::clamp(glm::dot(way, facing), -1.0f, 1.0f));
    float push = off <= kAimed ? 1.0f : kTurning;
    if (slowDown) push = std::min(push, std::max(kTurning, glm::distance(Flat(aim), Flat(at)) / kSlowing));
    return way * push;
}

}  // namespace

json WalkToCommand::Run(const json& request, const std::function<bool()>& afterFrame) {
    GameSession& s = *session_;
    platform::Engine& engine = s.GetEngine();
    const platform::Scene& scene = engine.GetScene();
    try {
        const double timeout = Timeout(request);
        const bool byName = request.contains("object");
        if (byName == request.contains("position")) throw Refused("give either 'object' or 'position'");
        if (byName && !request.at("object").is_string()) throw Refused("field 'object' must be a string");
        const auto* navigation = engine.FindService<platform::NavigationWorld>();
        const auto* physics = engine.FindService<platform::PhysicsWorld>();
        const NavMesh* mesh = navigation ? navigation->Mesh() : nullptr;
        if (!mesh || !physics) throw Refused("the level has no navigation mesh");
        std::optional<Walker> walker = FindWalker();
        if (!walker) throw Refused("there is no player character");
        const glm::vec3 from = walker->body->Position();
        const Goal goal = byName ? PlanToObject(scene, *mesh, from, request.at("object").get<std::string>())
                                 : PlanToPoint(*mesh, from, Position(request.at("position")));

        const auto frames = static_cast<long long>(std::llround(timeout / static_cast<double>(s.FrameDelta())));
        bool reached = goal.Reached(scene, *physics, *walker);
        for (long long i = 0; i < frames && !reached; ++i) {
            const auto aim = goal.Aim(scene);
            if (!aim) break;  // the object went away
            s.Input().Stick(Steer(*mesh, *walker->body, *aim, goal.object.empty()));
            s.Frame();
            if (afterFrame && !afterFrame()) break;
            walker = FindWalker();
            if (!walker) break;
            reached = goal.Reached(scene, *physics, *walker);
        }
        s.Input().Stick(glm::vec2(0.0f));
        return {{"ok", true}, {"reached", reached}, {"time", std::round(s.Time() * 1e6) / 1e6}};
    } catch (const Refused& e) {
        return {{"ok", false}, {"error", e.what()}};
    }
}

}  // namespace app
