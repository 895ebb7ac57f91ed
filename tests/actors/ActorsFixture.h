// A small game scene for the actors: physics, a floor, the player character, the joystick
// screen and the shared records, with systems injected the way the bootstrap does it.
#pragma once

#include "model/JoystickUIScreen.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/Joystick.h"
#include "support/PlayerFixture.h"

namespace test {

// The engine's services come first, so they outlive the engine that uses them.
struct ActorServices {
    platform::PhysicsWorld physics;
    platform::InputSource input;
};

struct ActorsFixture : ActorServices, PlayerFixture {
    platform::AnimationController* animation = nullptr;
    Source::Scripts::UI::JoystickUIScreen* joystickScreen = nullptr;

    ActorsFixture() {
        engine.AddService(input);
        engine.AddService(physics);
        auto& floor = scene.CreateObject("Floor");
        floor.Node().Position({0, -0.1f, 0});
        floor.AddComponent<platform::BoxCollider>(glm::vec3(200, 0.2f, 200));
        BuildCharacter();
        BuildJoystick();
        injected.push_back(joystickScreen);
    }

    void BuildCharacter() {
        auto& o = MakeCharacter();
        auto& body = o.AddComponent<platform::PhysicsBody>();
        body.Friction(0.0f);
        body.RotationLocks({true, true, true});
        o.AddComponent<platform::CapsuleCollider>(0.4f, 1.8f).Center({0, 0.9f, 0});
        character->Body(&body);
        animation = &o.AddComponent<platform::AnimationController>();
        animation->AddFloat("Speed");
        character->AnimationController(animation);
        character->healthBar = &AddHealthBar();
        auto& range = scene.CreateObject("AttackRange", &o);
        character->AttackListener(&range.AddComponent<Corvane::CollisionListener>());
        AddInteraction();
    }

    void BuildJoystick() {
        auto& canvas = MakeCanvas();
        auto& stick = Widget("Joystick", canvas, {300, 300});
        joystickScreen = &canvas.AddComponent<Source::Scripts::UI::JoystickUIScreen>();
        joystickScreen->Joystick = &stick.AddComponent<platform::Joystick>();
    }

    // At the physics step.
    void Frames(int n) {
        // A frame is 0.02 s, so Frames(30) covers 0.6 s.
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
};

}  // namespace test
