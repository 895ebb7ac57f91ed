// A component's membership in the physics world. Copying a component (Clone) never copies the
// membership: the copy joins the world on its own when it is enabled.
#pragma once

#include <cstdint>

namespace platform {

class PhysicsWorld;

struct PhysicsLink {
    PhysicsLink() = default;
    PhysicsLink(const PhysicsLink&) {}
    PhysicsLink& operator=(const PhysicsLink&) { return *this; }

    PhysicsWorld* world = nullptr;  // set while the component is in the world
    std::uint64_t serial = 0;       // the order it first joined the world in; 0 = never
};

}  // namespace platform
