#include "app/bot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameSession.h"
#include "app/StateReport.h"
#include "platform/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UIButton.h"

namespace app::bot {

namespace {

using Kind = BotDecision::Kind;

// A move that goes on this long without arriving is given up and left alone for a while
// (a door shut on the way, an enemy that keeps running). [Units: s]
constexpr double kGiveUpSeconds = 40.0;
constexpr double kSpotGiveUpSeconds = 8.0;  // a spot is near: longer means it is out of reach
constexpr float kSpotRadius = 0.4f;         // an item is touched this near [Units: m]
constexpr double kAsideSeconds = 15.0;   // how long a failed move is left alone
constexpr double kDoneSeconds = 20.0;    // a spot walked to: what lay there was taken, or cannot be
constexpr double kStandStill = 4.0;      // an object stood on this long without a change is done [Units: s]
constexpr float kAfterPress = 0.75f;     // a look again after a press [Units: s]

const platform::NavMesh* Mesh(platform::Engine& engine) {
    const auto* navigation = engine.FindService<platform::NavigationWorld>();
    return navigation ? navigation->Mesh() : nullptr;
}

// Game time as the log shows it, "at 83.4 s".
std::string Clock(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "at %.1f s", t);
    return text;
}

}  // namespace

void Autopilot::BeforeFrame() {
    if (--framesToDecide_ <= 0) Decide();
    Steer();
}

void Autopilot::Play(double seconds, const std::function<bool()>& afterFrame) {
    const long long frames = session_->FramesFor(seconds);
    for (long long i = 0; i < frames; ++i) {
        BeforeFrame();
        session_->Frame();
        if (afterFrame && !afterFrame()) break;
    }
    session_->Input().Stick(glm::vec2(0.0f));
}

// Standing on an object that has stopped doing anything (a window that closed after a
// purchase and opens again only on the next visit, a shop with nothing left to take) is a
// move done with: it is left alone a while, so the character walks off and may come back.
void Autopilot::NoteProgress(const nlohmann::json& state) {
    const nlohmann::json& p = state.contains("player") ? state["player"] : nlohmann::json();
    const auto amount = [&p](const char* f) { return p.is_object() ? p.value(f, 0) : 0; };
    const long long now = amount("dollars") * 1000003LL + amount("things") * 1009LL + amount("knives");
    if (now != amounts_) {
        amounts_ = now;
        changedAt_ = session_->Time();
        return;
    }
    const bool standing = steering_ && doing_.kind == Kind::WalkToObject && reached_;
    if (standing && session_->Time() - changedAt_ > kStandStill) {
        platform::DebugLog().Write("BOT", "done at " + doing_.target + " (" + Clock(session_->Time()) + ")");
        chooser_.SetAside(doing_.Key(), session_->Time(), kAsideSeconds);
        steering_.reset();
        doing_ = BotDecision{};
    }
}

void Autopilot::Decide() {
    framesToDecide_ = kDecideEvery;
    const nlohmann::json state = StateReport(*session_);
    NoteProgress(state);
    const BotDecision next = chooser_.Choose(state);
    if (next.Key() == doing_.Key() && next.kind != Kind::Press) {
        doing_.why = next.why;
        return;
    }
    Start(next);
}

void Autopilot::Start(const BotDecision& d) {
    platform::Engine& engine = session_->GetEngine();
    if (d.why != doing_.why) platform::DebugLog().Write("BOT", d.why + " (" + Clock(session_->Time()) + ")");
    doing_ = d;
    steering_.reset();
    movingSince_ = session_->Time();
    reached_ = false;
    session_->Input().Stick(glm::vec2(0.0f));
    const platform::Scene& scene = engine.GetScene();
    const platform::NavMesh* mesh = Mesh(engine);
    const auto walker = FindWalker();
    try {
        switch (d.kind) {
            case Kind::Wait: return;
            case Kind::Press: {
                platform::SceneObject* o = engine.GetScene().Find(d.target);
                auto* button = o ? o->GetComponent<platform::UIButton>() : nullptr;
                if (button) button->Press();
                // The window shrinks away first; a second press would only start that again.
                framesToDecide_ = std::max(1, static_cast<int>(std::ceil(kAfterPress / session_->FrameDelta())));
                return;
            }
            case Kind::StayNear: {
                steering_ = SteeringGoal::Near(scene, d.target, d.radius);
                const auto aim = steering_->Aim(scene);
                if (!mesh || !walker || !aim ||
                    mesh->FindPath(walker->body->Position(), *aim).status != platform::NavPathStatus::Complete)
                    throw NoWay("no path to '" + d.target + "'");
                return;
            }
            case Kind::WalkToObject:
            case Kind::WalkToPoint: break;
        }
        if (!mesh || !walker) throw NoWay("no floor to walk");
        const glm::vec3 from = walker->body->Position();
        if (d.kind == Kind::WalkToObject) {
            steering_ = SteeringGoal::ToObject(scene, *mesh, from, d.target);
        } else {
            // An item lies where it fell, perhaps by a wall: walk up to it.
            steering_ = SteeringGoal::ToSpot(*mesh, from, d.point, kSpotRadius);
        }
    } catch (const NoWay& e) {
        platform::DebugLog().Write("BOT", std::string("gave up: ") + e.what());
        chooser_.SetAside(d.Key(), session_->Time(), kAsideSeconds);
        framesToDecide_ = 1;
    }
}

void Autopilot::Steer() {
    if (!steering_) return;
    platform::Engine& engine = session_->GetEngine();
    const platform::Scene& scene = engine.GetScene();
    const auto* physics = engine.FindService<platform::PhysicsWorld>();
    const platform::NavMesh* mesh = Mesh(engine);
    const auto walker = FindWalker();
    const auto aim = steering_->Aim(scene);
    if (!physics || !mesh || !walker || !aim) {
        steering_.reset();
        session_->Input().Stick(glm::vec2(0.0f));
        framesToDecide_ = 1;
        return;
    }
    reached_ = steering_->Reached(scene, *physics, *walker);
    if (reached_) {
        session_->Input().Stick(glm::vec2(0.0f));
        // A spot reached is done with; an object touched is stood on until the next decision.
        if (doing_.kind == Kind::WalkToPoint) {
            chooser_.SetAside(doing_.Key(), session_->Time(), kDoneSeconds);
            steering_.reset();
            framesToDecide_ = 1;
        }
        return;
    }
    const double patience = doing_.kind == Kind::WalkToPoint ? kSpotGiveUpSeconds : kGiveUpSeconds;
    if (session_->Time() - movingSince_ > patience) {
        platform::DebugLog().Write("BOT", "gave up: " + doing_.why);
        chooser_.SetAside(doing_.Key(), session_->Time(), kAsideSeconds);
        steering_.reset();
        session_->Input().Stick(glm::vec2(0.0f));
        framesToDecide_ = 1;
        return;
    }
    session_->Input().Stick(app::Steer(*mesh, *walker->body, *aim, steering_->SlowsDown()));
}

}  // namespace app::bot
