// Every movement of loot between the player and a place in the world: a pooled item hops
// along an arc while it shrinks, and (but for the kept flight) goes back to the pool at the
// end, before the completion runs, so a completion may reuse the very item.
// Every flight belongs to an owner, the object of the component that asked for it: when the
// owner (or the item) is destroyed, as with its scene, the flight ends without its completion.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "model/Enums.h"

namespace platform {
class Random;
class SceneObject;
}  // namespace platform

namespace Source::Scripts::Components {
class ItemComponent;
}

namespace Source::Scripts::Extensions {

struct FlyAnimationExtension {
    static constexpr float _randomConst = 0.2f;  // largest sideways scatter [Units: m]
    // A coin's or a thing's flight between the player and a point [Units: s].
    static constexpr float kFlightSeconds = 0.5f;

    // The item flies into endParent (following it as it moves) and shrinks away.
    static void FlyAnimationToPlayer(platform::SceneObject& owner, Components::ItemComponent& item,
                                     platform::SceneObject& endParent, float flyDuration,
                                     std::function<void()> completeCallback = {});
    // A pooled item shows the loot and hops from start to end; nothing when the pool is empty.
    static void FlyAnimationFrom(platform::SceneObject& owner, LootType type, glm::vec3 startPos,
                                 glm::vec3 endStaticPos, float flyDuration, std::function<void()> callBack = {});
    // The same flight; the item stays where it lands and belongs to the caller (nullptr when
    // the pool is empty).
    static Components::ItemComponent* FlyAnimationFromWithReturn(platform::SceneObject& owner, LootType type,
                                                                 glm::vec3 startPos, glm::vec3 endStaticPos,
                                                                 float flyDuration);
    // (x, y, z) with x and z drawn from [-r, r].
    static glm::vec3 RandomOffset(float r, float y, platform::Random& random);
};

}  // namespace Source::Scripts::Extensions
