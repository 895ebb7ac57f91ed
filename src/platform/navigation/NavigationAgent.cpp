/*
 * Passes a walker's calls on to the navigation world it has joined. Enabling joins; disabling or
 * destruction leaves and clears the link. Without a link, queries give fallback answers and
 * settings wait in their fields for the next join.
 */
#include "platform/navigation/NavigationAgent.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/navigation/NavigationWorld.h"

namespace platform {

NavigationAgent::~NavigationAgent() {
    // The world's entry keeps a raw pointer to this agent, which its next step would follow.
    if (link_.world) link_.world->Leave(*this);
}

void NavigationAgent::ParamsChanged() {
    if (link_.world) link_.world->ParamsChanged(*this);
}

void NavigationAgent::Speed(float metresPerSecond) {
    speed_ = std::max(0.0f, metresPerSecond);
    ParamsChanged();
}

void NavigationAgent::Acceleration(float metresPerSecond2) {
    acceleration_ = std::max(0.01f, metresPerSecond2);
    ParamsChanged();
}

// Not passed on: the world reads this field itself after a crowd update.
void NavigationAgent::StoppingDistance(float metres) { stoppingDistance_ = std::max(0.0f, metres); }

// The world also caps this: with maxAgentRadius 1, a radius of 2 acts as 1 but still reads 2.
void NavigationAgent::Radius(float metres) {
    radius_ = std::max(0.01f, metres);
    ParamsChanged();
}

bool NavigationAgent::SetDestination(glm::vec3 target) {
    return link_.world && link_.world->SetDestination(*this, target);
}

void NavigationAgent::ResetPath() {
    if (link_.world) link_.world->ResetPath(*this);
}

bool NavigationAgent::HasDestination() const { return link_.world && link_.world->HasDestination(*this); }

glm::vec3 NavigationAgent::Destination() const {
    return link_.world ? link_.world->Destination(*this) : Node().Position();
}

glm::vec3 NavigationAgent::Velocity() const {
    return link_.world ? link_.world->VelocityOf(*this) : glm::vec3(0.0f);
}

float NavigationAgent::RemainingDistance() const {
    return link_.world ? link_.world->RemainingDistance(*this) : 0.0f;
}

bool NavigationAgent::IsOnNavMesh() const { return link_.world && link_.world->IsOnNavMesh(*this); }

void NavigationAgent::OnEnable() {
    if (auto* world = GetEngine().FindService<NavigationWorld>())
        world->Join(*this);
    else
        DebugLog().Write("NAV", "no navigation world: agent on " + Object().Name() + " stays out");
}

void NavigationAgent::OnDisable() {
    // Leaving erases the world's entry with its target, so a re-enabled agent has no destination.
    if (link_.world) link_.world->Leave(*this);
}

}  // namespace platform
