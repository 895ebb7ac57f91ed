// A small game scene for the actors: physics, a floor, the player character, the joystick
// screen and the shared records, with systems injected the way the bootstrap does it.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "actors/PlayerComponent.h"
#include "framework/Bootstrap.h"
#include "framework/CollisionListener.h"
#include "framework/Injector.h"
#include "model/GameData.h"
#include "model/JoystickUIScreen.h"
#include "model/PlayerData.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace test {

// Base of the actor tests: it builds the scene anew for each test and keeps raw pointers to parts
// that the scene owns. Physics, input and the records are declared before the engine, so they are
// destroyed after it and outlive the objects that use them.
struct ActorsFixture : ::testing::Test {
    platform::PhysicsWorld physics;
    platform::InputSource input;
    Source::Scripts::GameData game;
    Source::Scripts::PlayerData player;
    platform::Engine engine;
    platform::Scene& scene = engine.GetScene();
    Source::Scripts::Components::PlayerComponent* character = nullptr;
    platform::AnimationController* animation = nullptr;
    Source::Scripts::UI::JoystickUIScreen* joystickScreen = nullptr;

    ActorsFixture() {
        // Bootstrap is shared by the whole test program, so whatever an earlier test left there
        // goes first.
        Corvane::Bootstrap::Reset();
        engine.AddService(input);
        engine.AddService(physics);
        Corvane::Bootstrap::GameData(&game);
        Corvane::Bootstrap::PlayerData(&player);
        auto& floor = scene.CreateObject("Floor");
        // The slab is 0.2 m thick and centred at -0.1, which puts its top at y = 0.
        floor.Node().Position({0, -0.1f, 0});
        floor.AddComponent<platform::BoxCollider>(glm::vec3(200, 0.2f, 200));
        BuildCharacter();
        BuildJoystick();
    }
    // The records are members of this fixture, so Bootstrap must let go of them before they are
    // destroyed.
    ~ActorsFixture() override {
        Corvane::Bootstrap::GameData(nullptr);
        Corvane::Bootstrap::PlayerData(nullptr);
        Corvane::Bootstrap::Reset();
    }

    void BuildCharacter() {
        auto& o = scene.CreateObject("Player");
        character = &o.AddComponent<Source::Scripts::Components::PlayerComponent>();
        auto& body = o.AddComponent<platform::PhysicsBody>();
        // Without friction the floor does not brake the velocity that the movement system sets.
        body.Friction(0.0f);
        body.RotationLocks({true, true, true});
        // Centred at half its 1.8 m height, the capsule has its lowest point at the node's origin,
        // so the character stands at y = 0.
        o.AddComponent<platform::CapsuleCollider>(0.4f, 1.8f).Center({0, 0.9f, 0});
        character->Body(&body);
        animation = &o.AddComponent<platform::AnimationController>();
        // The tests read the walk blend back from this parameter, so it must exist under the name
        // the systems use.
        animation->AddFloat("Speed");
        character->AnimationController(animation);
        auto& bar = scene.CreateObject("Bar", &o);
        character->barFill = &bar.AddComponent<platform::UIImage>();
        character->healthBar = &bar;
        // The listeners get no collider here; a test that needs real contacts adds one, and others
        // call the attack system directly.
        auto& range = scene.CreateObject("AttackRange", &o);
        character->AttackListener(&range.AddComponent<Corvane::CollisionListener>());
        auto& touch = scene.CreateObject("Interaction", &o);
        character->InteractListener(&touch.AddComponent<Corvane::CollisionListener>());
        game.playerComponent = character;
    }

    void BuildJoystick() {
        auto& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<platform::UIRect>().Stretch();
        auto& stick = scene.CreateObject("Joystick", &canvas);
        stick.AddComponent<platform::UIRect>().Size({300, 300});
        joystickScreen = &canvas.AddComponent<Source::Scripts::UI::JoystickUIScreen>();
        joystickScreen->Joystick = &stick.AddComponent<platform::Joystick>();
    }

    // Hands the system the records and the screens, as the injection installer does.
    void Inject(Corvane::GameSystem& system, std::vector<Corvane::IInjectable*> extra = {}) {
        std::vector<Corvane::IInjectable*> items{joystickScreen, &game, &player};
        items.insert(items.end(), extra.begin(), extra.end());
        system.InjectFields(Corvane::Injector(items));
    }

    void Frames(int n) {
        // A frame is 0.02 s, so Frames(30) covers 0.6 s.
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
};

}  // namespace test
