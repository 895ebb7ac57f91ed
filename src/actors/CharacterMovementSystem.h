// Walks the character along the way it faces, turning it towards the joystick, in the physics
// step; blends its walk animation by the stick's deflection in the late pass.
#pragma once

#include <glm/vec2.hpp>

#include "framework/GameSystemWithScreen.h"
#include "model/JoystickUIScreen.h"
#include "platform/animation/AnimationController.h"

namespace Source::Scripts::Systems {

class CharacterMovementSystem : public Corvane::GameSystemWithScreen<UI::JoystickUIScreen> {
public:
    float baseMoveSpeed = 6.0f;  // at full deflection [Units: m/s] [Limit: >= 0]
    float rotateSpeed = 6.0f;    // turning rate [Units: rad/s] [Limit: >= 0]
    static constexpr int Speed = platform::AnimationController::StringToHash("Speed");

    void OnFixedUpdate() override;
    void OnLateUpdate() override;

    void Move(glm::vec2 joystickDirection, float deltaTime);
    void UpdateAnimation(bool canMove);

private:
    glm::vec2 Deflection() const;
};

}  // namespace Source::Scripts::Systems
