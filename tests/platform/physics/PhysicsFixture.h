// A small world for physics tests: an engine with the physics service, a floor whose top is
// at y = 0, and a journal of the notifications the Listener components hear.
#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ContactReceiver.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace platform;

// Turns a notification into a line such as "cell trigger+ npc": the listener's own name, the
// event, then the other object.
struct Listener : Component, ContactReceiver {
    Listener(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    void OnTriggerEnter(SceneNode& o) override { Note("trigger+", o); }
    void OnTriggerExit(SceneNode& o) override { Note("trigger-", o); }
    void OnCollisionEnter(SceneNode& o) override { Note("contact+", o); }
    void OnCollisionExit(SceneNode& o) override { Note("contact-", o); }
    void Note(const char* what, SceneNode& o) {
        // The other object's name is read when the event arrives, while this listener's name was
        // fixed at construction. A renamed clone therefore shows up under its new name in other
        // entries but signs its own with the old one.
        journal->push_back(name + " " + what + " " + o.Object().Name());
    }
    std::vector<std::string>* journal;
    std::string name;
};

class PhysicsFixture {
public:
    // Runs once all members are built. They are destroyed in reverse order, so here the world goes
    // before the engine; the PhysicsWorldLifetime test covers the opposite order.
    PhysicsFixture() { engine.AddService(world); }

    Scene& S() { return engine.GetScene(); }

    SceneObject& Floor(float size = 40.0f) {
        SceneObject& f = S().CreateObject("floor");
        // The box is 1 m thick, so its centre lies half a metre down.
        f.Node().Position({0, -0.5f, 0});
        f.AddComponent<BoxCollider>(glm::vec3(size, 1.0f, size));
        return f;
    }

    SceneObject& Wall(std::string name, glm::vec3 centre, glm::vec3 size) {
        SceneObject& w = S().CreateObject(std::move(name));
        w.Node().Position(centre);
        w.AddComponent<BoxCollider>(size);
        return w;
    }

    // A simulated upright capsule, feet at the node, as the player character is built.
    SceneObject& Character(std::string name, glm::vec3 feet) {
        SceneObject& c = S().CreateObject(std::move(name));
        c.Node().Position(feet);
        auto& body = c.AddComponent<PhysicsBody>();
        // Locks the spin about all three axes, so no push can tip the capsule over.
        body.RotationLocks(glm::bvec3(true));
        body.Friction(0.0f);
        body.Mass(70.0f);
        // Half of the 1.8 m height lifts the capsule so that its bottom meets the node.
        c.AddComponent<CapsuleCollider>(0.4f, 1.8f).Center({0, 0.9f, 0});
        return c;
    }

    SceneObject& Listening(SceneObject& o, const std::string& name) {
        o.AddComponent<Listener>(&journal, name);
        return o;
    }

    void Steps(int n) {
        // Tests count on one frame being one physics step, as when they derive a velocity from a
        // single move.
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    // Adding 0.5 rounds to the nearest step, so a quotient just under a whole number does not lose
    // one: 1.5 s gives 75 steps.
    void Seconds(float s) { Steps(static_cast<int>(s / 0.02f + 0.5f)); }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        // The swap empties the journal, so the next call returns later events alone. The vector
        // object stays where it is, which keeps the listeners' pointers to it valid.
        out.swap(journal);
        return out;
    }

    Engine engine;
    PhysicsWorld world;
    std::vector<std::string> journal;
};

}  // namespace physics_test
