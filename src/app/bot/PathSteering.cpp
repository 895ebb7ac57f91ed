/*
 * Turns a destination into one frame's joystick deflection on the navigation mesh. A goal is built
 * once by a factory, which throws NoWay when its checks fail; it is then queried through Reached,
 * which tells whether the walk is over, and Aim, whose point is what Steer takes. Goals keep an
 * object's name and not a pointer, so a query looks the object up again and notices when it has
 * gone. Object goals end on trigger contact, while the other kinds end within a horizontal
 * distance.
 */
#include "app/bot/PathSteering.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "model/GameData.h"
#include "platform/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace app {

namespace {

using platform::Collider;
using platform::NavMesh;
using platform::SceneNode;
using platform::SceneObject;

// The thumb pushes fully only once the character faces the way within this; further off it
// barely pushes, so the character turns nearly on the spot instead of swinging wide into a
// wall. [Units: rad]
constexpr float kAimed = 0.25f;
// Kept above zero so the stick still gives a direction to turn to: with the way 90 degrees off,
// about 1.57 rad against kAimed's 0.25, the push is 0.05.
constexpr float kTurning = 0.05f;      // the deflection while turning
constexpr float kSlowing = 1.5f;       // a walk to a spot slows down within this of it [Units: m]
constexpr float kSpotReach = 1.5f;     // a spot this far off the walkable floor is still walked to [Units: m]
constexpr float kCornerPassed = 0.1f;  // a path corner this near is behind the character [Units: m]

// Drops the height: the result's y holds world z, so distances made from it ignore steps and
// slopes.
glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

// Writes a point for the NoWay messages, rounded to three decimals: (1.23456, 0, 2) gives
// [1.235,0.0,2.0].
std::string Text(glm::vec3 p) {
    const auto n = [](float f) {
        return nlohmann::json(std::round(static_cast<double>(f) * 1000.0) / 1000.0).dump();
    };
    return "[" + n(p.x) + "," + n(p.y) + "," + n(p.z) + "]";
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

// The named object's volumes now (none once it is gone or hidden).
std::vector<const Collider*> VolumesNow(const platform::Scene& scene, const std::string& name) {
    const SceneObject* o = scene.Find(name);
    return o && o->ActiveInHierarchy() ? Volumes(*o) : std::vector<const Collider*>{};
}

}  // namespace

// Follows the chain from the game data to the interaction trigger and gives nothing if a link is
// absent, so a returned Walker has both pointers set.
std::optional<Walker> FindWalker() {
    const Source::Scripts::GameData* game = Corvane::Bootstrap::GameData();
    const auto* character = game ? game->playerComponent : nullptr;
    const auto* listener = character ? character->InteractListener() : nullptr;
    const Collider* trigger = listener ? listener->Object().GetComponent<Collider>() : nullptr;
    if (!trigger) return std::nullopt;
    return Walker{&character->Node(), trigger};
}

SteeringGoal SteeringGoal::ToObject(const platform::Scene& scene, const NavMesh& mesh, glm::vec3 from,
                                    const std::string& name) {
    const SceneObject* o = scene.Find(name);
    if (!o) throw NoWay("no object named '" + name + "'");
    // Climbs from the object to its root: a target that is the character, or hangs below it, would
    // move along with every step and could not be approached. Without a walker the test is
    // skipped.
    if (const auto walker = FindWalker())
        for (const SceneObject* up = o; up; up = up->Parent())
            if (up == &walker->body->Object()) throw NoWay("'" + name + "' goes with the character");
    if (!o->ActiveInHierarchy()) throw NoWay("'" + name + "' is not shown");
    const auto volumes = Volumes(*o);
    if (volumes.empty()) throw NoWay("'" + name + "' has no volume to walk to");
    SteeringGoal goal;
    goal.kind_ = Kind::Object;
    goal.object_ = name;
    // Negative means no complete path yet. With lengths 7 and 4 the second volume wins; on a tie
    // the earlier one stays, as the comparison is strict.
    float best = -1.0f;
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        const platform::NavPath path = mesh.FindPath(from, Centre(*volumes[i]));
        if (path.status != platform::NavPathStatus::Complete) continue;
        if (best < 0.0f || path.Length() < best) {
            best = path.Length();
            goal.volume_ = i;
        }
    }
    if (best < 0.0f) throw NoWay("no path to '" + name + "'");
    return goal;
}

SteeringGoal SteeringGoal::ToPoint(const NavMesh& mesh, glm::vec3 from, glm::vec3 point) {
    const auto floor = mesh.NearestPoint(point);
    // The nearest floor may lie well to the side, so it must be within 0.3 m horizontally; a point
    // 0.5 m off is refused here, though ToSpot's limit of 1.5 m admits it.
    if (!floor || glm::distance(Flat(*floor), Flat(point)) > kArrivalRadius)
        throw NoWay("no walkable floor at " + Text(point));
    if (mesh.FindPath(from, point).status != platform::NavPathStatus::Complete)
        throw NoWay("no path to " + Text(point));
    SteeringGoal goal;
    goal.point_ = point;
    return goal;
}

SteeringGoal SteeringGoal::ToSpot(const NavMesh& mesh, glm::vec3 from, glm::vec3 point, float radius) {
    const auto floor = mesh.NearestPoint(point);
    if (!floor || glm::distance(Flat(*floor), Flat(point)) > kSpotReach) throw NoWay("no walkable floor at " + Text(point));
    // The path is tested to the floor point, yet the goal keeps the original point, so the walk
    // still aims at the item itself.
    if (mesh.FindPath(from, *floor).status != platform::NavPathStatus::Complete) throw NoWay("no path to " + Text(point));
    SteeringGoal goal;
    goal.point_ = point;
    goal.radius_ = radius;
    return goal;
}

// Unlike the other factories, this one tests no path, only that the object is shown.
SteeringGoal SteeringGoal::Near(const platform::Scene& scene, const std::string& name, float radius) {
    const SceneObject* o = scene.Find(name);
    if (!o || !o->ActiveInHierarchy()) throw NoWay("'" + name + "' is not shown");
    SteeringGoal goal;
    goal.kind_ = Kind::Near;
    goal.object_ = name;
    goal.radius_ = radius;
    return goal;
}

std::optional<glm::vec3> SteeringGoal::Aim(const platform::Scene& scene) const {
    switch (kind_) {
        case Kind::Point: return point_;
        case Kind::Near: {
            const SceneObject* o = scene.Find(object_);
            if (!o || !o->ActiveInHierarchy()) return std::nullopt;
            return o->Node().Position();
        }
        case Kind::Object: {
            const auto volumes = VolumesNow(scene, object_);
            // The volume list is rebuilt on each call and may have shrunk since the goal was made;
            // this keeps the index in range.
            if (volume_ >= volumes.size()) return std::nullopt;
            return Centre(*volumes[volume_]);
        }
    }
    return std::nullopt;
}

bool SteeringGoal::Reached(const platform::Scene& scene, const platform::PhysicsWorld& physics,
                           const Walker& w) const {
    if (kind_ == Kind::Object) {
        // Contact with any of the object's volumes ends the walk, not just with the one steered
        // to.
        for (const Collider* v : VolumesNow(scene, object_))
            if (physics.Touching(*w.interaction, *v)) return true;
        return false;
    }
    // A vanished Near target has no aim and so counts as not reached.
    const auto aim = Aim(scene);
    return aim && glm::distance(Flat(w.body->Position()), Flat(*aim)) <= radius_;
}

glm::vec2 Steer(const NavMesh& mesh, const SceneNode& body, glm::vec3 aim, bool slowDown) {
    const glm::vec3 at = body.Position();
    const platform::NavPath path = mesh.FindPath(at, aim);
    glm::vec3 next = aim;
    // Corner 0 is skipped as the path's start. If no later corner is more than 0.1 m away, or
    // there is no path, next stays the aim and the stick points straight at it.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        if (glm::distance(Flat(path.corners[i]), Flat(at)) > kCornerPassed) {
            next = path.corners[i];
            break;
        }
    glm::vec2 way = Flat(next - at);
    // Normalizing a zero vector would divide by zero; standing on the target leaves the stick at
    // rest.
    if (glm::length(way) < 1e-4f) return glm::vec2(0.0f);
    way = glm::normalize(way);
    glm::vec2 facing = Flat(body.Forward());
    // A forward vector pointing straight up or down has no flat direction, so it is treated as
    // already aligned.
    facing = glm::length(facing) > 1e-4f ? glm::normalize(facing) : way;
    // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float off = std::acos(glm::clamp(glm::dot(way, facing), -1.0f, 1.0f));
    float push = off <= kAimed ? 1.0f : kTurning;
    // Slowing can only lower the push. At 0.75 m from the aim it is capped at 0.75 / 1.5 = 0.5,
    // and below 0.075 m the floor of 0.05 keeps the stick from dying out. The distance is to the
    // final aim, not to the next corner.
    if (slowDown) push = std::min(push, std::max(kTurning, glm::distance(Flat(aim), Flat(at)) / kSlowing));
    return way * push;
}

}  // namespace app
