/*
 * Builds a safe as an object with a trigger around it and, as children, a solid body, a glow and a
 * spot for couriers. One setting, the coin count, does not stay on the safe but goes to the system
 * found in the scene.
 */
#include "content/prefabs/SafePrefab.h"

#include "economy/SafeComponent.h"
#include "economy/SafeGetSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace content {

BuildStep ReadSafe(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "coinCount"});
    const Placement place = Placement::Read(r);
    const int coinCount = r.Integer("coinCount", 10, 0, 100);
    return [place, coinCount](LevelBuild& b) {
        platform::SceneObject& o = place.Create(b);
        auto& safe = o.AddComponent<Source::Scripts::Components::SafeComponent>();
        // Larger than the solid body below, so a character stopped by the body is already inside
        // the trigger.
        o.AddComponent<platform::BoxCollider>(glm::vec3(2.4f, 2.0f, 2.4f), true).Center({0, 1, 0});
        platform::SceneObject& body = b.scene->CreateObject(place.name + ".Body", &o);
        // Half of the body's height of 1.2, so it stands on the ground.
        body.Node().LocalPosition({0, 0.6f, 0});
        body.Node().LocalScale({1.1f, 1.2f, 0.9f});
        body.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube,
                                                  platform::MakeMaterial("Safe", {0.3f, 0.33f, 0.38f, 1}));
        // A unit box takes on the body's scale, so the solid part matches the visible 1.1 by 1.2
        // by 0.9.
        body.AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
        platform::SceneObject& glow = b.scene->CreateObject(place.name + ".Glow", &o);
        glow.Node().LocalPosition({0, 1.4f, 0});
        safe.particle(&glow.AddComponent<platform::ParticleEffect>("glow", 1.0f, true));
        platform::SceneObject& point = b.scene->CreateObject(place.name + ".CourierPoint", &o);
        // Beyond the trigger, whose half depth is 1.2.
        point.Node().LocalPosition({0, 0, -2.0f});
        safe.CourierPoint(&point.Node());
        // The system has to be in the scene before this step runs, or the count is dropped. Since
        // the system holds one value, the last safe built decides it.
        if (auto* system = b.scene->FindFirst<Source::Scripts::Systems::SafeGetSystem>(true))
            system->coinCount = coinCount;
    };
}

}  // namespace content
