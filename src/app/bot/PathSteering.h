// Steering the joystick along a navigation path, as a player's thumb would: the goal (a named
// object's trigger volumes, a point of the floor, or a moving object to stay near) and the
// stick for one frame, planned afresh from where the character stands. Shared by the
// protocol's walk_to and the autopilot.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {
class Collider;
class NavMesh;
class PhysicsWorld;
class Scene;
class SceneNode;
}  // namespace platform

namespace app {

// A goal that cannot be walked to; the message says why.
struct NoWay : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The character's node and its interaction trigger, looked up afresh each frame.
struct Walker {
    platform::SceneNode* body = nullptr;
    const platform::Collider* interaction = nullptr;
};

std::optional<Walker> FindWalker();

// Where a walk ends: touching a named object's volume, standing at a point, or standing near
// a named object that moves (an enemy).
class SteeringGoal {
public:
    // How near the character's feet must come to a point, measured on the floor. [Units: m]
    static constexpr float kArrivalRadius = 0.3f;

    // The volume with the shortest whole path from `from`; throws NoWay without one.
    static SteeringGoal ToObject(const platform::Scene& scene, const platform::NavMesh& mesh, glm::vec3 from,
                                 const std::string& name);
    // A point of the walkable floor; throws NoWay off the floor or without a path.
    static SteeringGoal ToPoint(const platform::NavMesh& mesh, glm::vec3 from, glm::vec3 point);
    // Within `radius` of a point near the floor (an item by a wall, off the walkable middle),
    // pushing the last stretch straight at it; throws NoWay without a path to the floor by it.
    static SteeringGoal ToSpot(const platform::NavMesh& mesh, glm::vec3 from, glm::vec3 point, float radius);
    // Within `radius` of the named object wherever it goes; throws NoWay when it is not shown.
    static SteeringGoal Near(const platform::Scene& scene, const std::string& name, float radius);

    // Where to steer now; nothing once the object is gone.
    std::optional<glm::vec3> Aim(const platform::Scene& scene) const;
    bool Reached(const platform::Scene& scene, const platform::PhysicsWorld& physics, const Walker& w) const;
    // A walk to a spot eases off the stick near it; a walk into a volume pushes on.
    bool SlowsDown() const { return kind_ != Kind::Object; }

private:
    enum class Kind { Object, Point, Near };
    Kind kind_ = Kind::Point;
    std::string object_;
    std::size_t volume_ = 0;  // the volume steered to, by its index among the object's volumes
    glm::vec3 point_{0.0f};
    float radius_ = kArrivalRadius;
};

// The stick for this frame: towards the next corner of a fresh path from where the character
// stands (so a push or a block on the way is walked round), fully only when facing it.
glm::vec2 Steer(const platform::NavMesh& mesh, const platform::SceneNode& body, glm::vec3 aim, bool slowDown);

}  // namespace app
