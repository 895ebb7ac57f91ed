// A courier of the knife business: waits at its spot until it is given a line with knives,
// waits a while under its busy marker, walks to the line's take point, collects for a few
// seconds under a progress bar, pays the knives' value into the safe and walks home. Its
// object is also an interactive enemy, which gives it its home spot and animation.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace Corvane {
class CollisionListener;
}

namespace platform {
class AnimationController;
class Collider;
class NavigationAgent;
class SceneNode;
class SceneObject;
class UIImage;
}  // namespace platform

namespace Source::Scripts::Components {

class InteractiveEnemyComponent;
class ProductionComponent;
class SafeComponent;

class CustomerComponent : public platform::Component {
public:
    platform::SceneNode* fx = nullptr;           // the busy marker over the courier
    platform::SceneNode* progressBar = nullptr;  // the collection bar, scale 0 when hidden
    platform::UIImage* fill = nullptr;           // the bar's filled part
    platform::SceneObject* particle = nullptr;   // replayed when a collection ends
    platform::Collider* collider = nullptr;      // the body volume, off while busy
    ProductionComponent* production = nullptr;   // the line of the current job
    SafeComponent* safe = nullptr;
    glm::vec3 waitPoint{0.0f};                   // home: the interactive enemy's start position
    int knivesAmount = 0;
    bool isWaiting = false;
    InteractiveEnemyComponent* interactiveEnemyComponent = nullptr;

    Corvane::CollisionListener* CollisionListener() const { return listener_; }
    void CollisionListener(Corvane::CollisionListener* l) { listener_ = l; }
    platform::NavigationAgent* Agent() const { return agent_; }
    void Agent(platform::NavigationAgent* a) { agent_ = a; }
    platform::AnimationController* AnimationController() const { return animation_; }
    bool IsBusy() const { return isBusy_; }
    // Busy: the marker grows in and the body volume goes off; not busy: the volume is back.
    void IsBusy(bool value);

    // Wiring, once, after the interactive enemies have recorded their start positions.
    void Init();
    void SetSafe(SafeComponent* s) { safe = s; }
    // A job at the line: the courier stays 10 s under its marker, then walks there.
    void SetDestination(ProductionComponent& line);
    platform::Routine SetDestinationWithDelay(float delay, glm::vec3 pos, std::function<void()> callback);
    // Started on every volume the courier enters; only its own line's take point pays.
    platform::Routine Take(platform::SceneNode& other, float t);
    // Ends the job once the courier is home.
    platform::Routine SleepRoutine();

    void OnEnable() override { IsBusy(false); }
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void StartTake(platform::SceneNode& other);
    void OnDefeat(platform::SceneObject& enemy);
    void PlayProgress();
    void EndJob(ProductionComponent& line);

    Corvane::CollisionListener* listener_ = nullptr;
    platform::NavigationAgent* agent_ = nullptr;
    platform::AnimationController* animation_ = nullptr;
    bool isBusy_ = false;
};

}  // namespace Source::Scripts::Components
