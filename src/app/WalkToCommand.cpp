/*
 * Checks a walk request, plans one goal from where the character stands, then repeats a cycle of
 * aiming, setting the stick and running a frame. The checks and the planning come before the loop,
 * so a refused request has neither set the stick nor run a frame. The helpers report a bad request
 * by throwing, and Run turns that into the error reply.
 */
#include "app/WalkToCommand.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/GameSession.h"
#include "app/bot/PathSteering.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace app {

namespace {

using nlohmann::json;

// Its text becomes the reply's error field. Run catches this type alone, so other exceptions go on
// to the caller.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kMaxTimeout = 3600.0;  // as a tick's longest [Units: s]

double Timeout(const json& request) {
    const auto it = request.find("timeout");
    if (it == request.end()) throw Refused("missing field 'timeout'");
    // The type is tested first because get would throw on a string, and NaN has to be stopped here
    // since it would pass both range comparisons below.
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

// NoWay is turned into Refused so that a goal without a path is answered like a malformed field.
SteeringGoal PlanGoal(const platform::Scene& scene, const platform::NavMesh& mesh, glm::vec3 from,
                      const json& request, bool byName) {
    try {
        return byName ? SteeringGoal::ToObject(scene, mesh, from, request.at("object").get<std::string>())
                      : SteeringGoal::ToPoint(mesh, from, Position(request.at("position")));
    } catch (const NoWay& e) {
        throw Refused(e.what());
    }
}

}  // namespace

json WalkToCommand::Run(const json& request, const std::function<bool()>& afterFrame) {
    GameSession& s = *session_;
    platform::Engine& engine = s.GetEngine();
    const platform::Scene& scene = engine.GetScene();
    try {
        const double timeout = Timeout(request);
        const bool byName = request.contains("object");
        // Equal flags mean that both fields were given or neither was.
        if (byName == request.contains("position")) throw Refused("give either 'object' or 'position'");
        if (byName && !request.at("object").is_string()) throw Refused("field 'object' must be a string");
        const auto* navigation = engine.FindService<platform::NavigationWorld>();
        const auto* physics = engine.FindService<platform::PhysicsWorld>();
        const platform::NavMesh* mesh = navigation ? navigation->Mesh() : nullptr;
        if (!mesh || !physics) throw Refused("the level has no navigation mesh");
        std::optional<Walker> walker = FindWalker();
        if (!walker) throw Refused("there is no player character");
        const glm::vec3 from = walker->body->Position();
        const SteeringGoal goal = PlanGoal(scene, *mesh, from, request, byName);

        // Rounded to the nearest whole frame, so 1.5 s at a delta of 0.02 s is 75 frames even if
        // the division lands just below.
        const auto frames = static_cast<long long>(std::llround(timeout / static_cast<double>(s.FrameDelta())));
        // Tested before the loop: a character already at the goal runs no frame, and a timeout of
        // 0 still gets an answer.
        bool reached = goal.Reached(scene, *physics, *walker);
        for (long long i = 0; i < frames && !reached; ++i) {
            const auto aim = goal.Aim(scene);
            if (!aim) break;  // the object went away
            s.Input().Stick(Steer(*mesh, *walker->body, *aim, goal.SlowsDown()));
            s.Frame();
            if (afterFrame && !afterFrame()) break;
            // Looked up again because the frame may have changed or removed the character; if it
            // is gone, reached stays false.
            walker = FindWalker();
            if (!walker) break;
            reached = goal.Reached(scene, *physics, *walker);
        }
        // The breaks and the normal end of the loop meet here, so the last stick value does not
        // keep the character walking.
        s.Input().Stick(glm::vec2(0.0f));
        return {{"ok", true}, {"reached", reached}, {"time", std::round(s.Time() * 1e6) / 1e6}};
    } catch (const Refused& e) {
        return {{"ok", false}, {"error", e.what()}};
    }
}

}  // namespace app
