/*
 * Turns the joystick's deflection into velocity and rotation on the player's physics body in the
 * fixed step, and into an animation blend value in the late pass. Both passes read the stick
 * through Deflection(), which gives zero when there is no screen or joystick, so a missing stick
 * acts like one at rest. Velocity follows the body's facing and not the stick, so the character
 * walks a curve while it turns.
 */
#include "actors/CharacterMovementSystem.h"

#include <cmath>

#include "actors/PlayerComponent.h"
#include "model/GameData.h"
#include "platform/Engine.h"
#include "platform/SceneNode.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Joystick.h"

namespace Source::Scripts::Systems {

namespace {

constexpr float kRest = 1e-5f;

// Turns `from` towards `to` (both horizontal unit vectors) by at most maxRadians.
glm::vec3 RotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    // The turn's sign about +Y: clockwise seen from above turns +Z towards +X.
    float side = from.z * to.x - from.x * to.z;
    if (std::abs(side) < 1e-9f) side = 1.0f;  // exactly opposite: either way round
    const float step = side > 0 ? maxRadians : -maxRadians;
    const glm::quat turn = glm::angleAxis(step, glm::vec3(0, 1, 0));
    return glm::normalize(turn * from);
}

}  // namespace

glm::vec2 CharacterMovementSystem::Deflection() const {
    return screen && screen->Joystick ? screen->Joystick->Deflection() : glm::vec2(0.0f);
}

void CharacterMovementSystem::OnFixedUpdate() {
    platform::PhysicsBody* body = game->playerComponent ? game->playerComponent->Body() : nullptr;
    if (!body) return;
    if (!game->CanMove()) {
        body->Velocity(glm::vec3(0.0f));
        return;
    }
    Move(Deflection(), GetEngine().GetTime().fixedDeltaTime);
}

void CharacterMovementSystem::Move(glm::vec2 d, float deltaTime) {
    platform::PhysicsBody& body = *game->playerComponent->Body();
    const glm::vec3 f = body.Rotation() * glm::vec3(0, 0, 1);
    const float length = glm::length(d);
    // Leaves before the normalize below, which would divide by zero on a centred stick. The body
    // stops but keeps its facing.
    if (length < kRest) {
        body.Velocity(glm::vec3(0.0f));
        return;
    }
    // Uses the facing from before this step's turn. At the default 6 m/s, a deflection of 0.5
    // gives 3 m/s.
    body.Velocity(f * (baseMoveSpeed * length));
    const glm::vec3 t = glm::normalize(glm::vec3(d.x, 0.0f, d.y));
    glm::vec3 flat(f.x, 0.0f, f.z);
    // A body facing straight up or down has no horizontal heading to normalize, so the stick's
    // direction stands in.
    flat = glm::dot(flat, flat) > 1e-12f ? glm::normalize(flat) : t;
    // At 6 rad/s and a 0.02 s step the turn is at most 0.12 rad, so a half turn takes 27 steps.
    const glm::vec3 facing = RotateTowards(flat, t, rotateSpeed * deltaTime);
    body.Rotation(platform::LookRotation(facing));
}

void CharacterMovementSystem::OnLateUpdate() { UpdateAnimation(game->CanMove()); }

void CharacterMovementSystem::UpdateAnimation(bool canMove) {
    if (!game->playerComponent || !game->playerComponent->AnimationController()) return;
    game->playerComponent->AnimationController()->SetFloat(Speed, canMove ? glm::length(Deflection()) : 0.0f);
}

}  // namespace Source::Scripts::Systems
