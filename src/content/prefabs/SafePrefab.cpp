/*
 * Reads a safe's entry from the level data and returns the step that builds it. Reading happens
 * first, and the step captures only the placement and coin count, so it needs nothing from the
 * reader when it runs. The step hangs everything off one unscaled root object: trigger, solid
 * body, decoration, balance label, glow and courier point all move and turn with it. The safe
 * component is created early because the label, glow and courier point are then wired to it.
 */
#include "content/prefabs/SafePrefab.h"

#include "actors/LookAtCameraComponent.h"
#include "content/prefabs/Props.h"
#include "content/prefabs/UiParts.h"
#include "economy/SafeBalanceLabel.h"
#include "economy/SafeComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "economy/SafeGetSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"

namespace content {

namespace {

using platform::Primitive;

// A steel safe: its door on the front (the camera's side), a dial, a handle, feet.
void Dress(LevelBuild& b, platform::SceneObject& o, const std::string& name) {
    const glm::vec4 steel{0.42f, 0.46f, 0.52f, 1};
    const glm::vec4 brass{0.95f, 0.75f, 0.25f, 1};
    props::Block(*b.scene, o, name + ".Door", Primitive::Cube, {0, 0.62f, -0.46f}, {0.9f, 1.0f, 0.06f}, steel);
    props::Block(*b.scene, o, name + ".Dial", Primitive::Cylinder, {0.15f, 0.75f, -0.5f}, {0.34f, 0.03f, 0.34f}, brass,
                 {90, 0, 0});
    // The hub sits 0.03 nearer the front than the dial, and both are turned 90 degrees about x so
    // their round faces look forward.
    props::Block(*b.scene, o, name + ".DialHub", Primitive::Cylinder, {0.15f, 0.75f, -0.53f}, {0.12f, 0.03f, 0.12f},
                 {0.25f, 0.2f, 0.1f, 1}, {90, 0, 0});
    props::Block(*b.scene, o, name + ".Handle", Primitive::Cube, {-0.25f, 0.62f, -0.52f}, {0.08f, 0.36f, 0.06f}, brass);
    props::Block(*b.scene, o, name + ".Hinge", Primitive::Cube, {0.47f, 0.62f, -0.47f}, {0.06f, 0.8f, 0.08f},
                 {0.2f, 0.22f, 0.26f, 1});
    for (const float x : {-0.45f, 0.45f})
        for (const float z : {-0.35f, 0.35f})
            props::Block(*b.scene, o, name + ".Foot", Primitive::Cube, {x, 0.04f, z}, {0.14f, 0.08f, 0.14f},
                         {0.15f, 0.15f, 0.18f, 1});
}

// Its balance over it, shown when the player is near.
void Label(LevelBuild& b, platform::SceneObject& o, const std::string& name,
           Source::Scripts::Components::SafeComponent& safe) {
    platform::SceneObject& tag = b.scene->CreateObject(name + ".Balance", &o);
    // The body's top is at 1.2, so the label floats 0.8 above it.
    tag.Node().LocalPosition({0, 2.0f, 0});
    auto& canvas = tag.AddComponent<platform::Canvas>();
    canvas.WorldSpace(true);
    canvas.WorldSize({1.6f, 0.5f});
    tag.AddComponent<platform::UIRect>().Stretch();
    tag.AddComponent<Source::Scripts::Components::LookAtCameraComponent>();
    auto& label = tag.AddComponent<Source::Scripts::Components::SafeBalanceLabel>();
    // A plain pointer: the label and the safe it reads belong to the same object tree.
    label.safe = &safe;
    label.text = &ui::Text(*b.scene, tag, name + ".Balance.Text", {0.5f, 0.5f}, {0, 0}, {1.6f, 0.5f}, "", 0.45f);
    label.text->Color({1.0f, 0.92f, 0.35f, 1.0f});
}

}  // namespace

BuildStep ReadSafe(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "coinCount"});
    const Placement place = Placement::Read(r);
    const int coinCount = r.Integer("coinCount", 10, 0, 100);
    return [place, coinCount](LevelBuild& b) {
        platform::SceneObject& o = place.Create(b);
        auto& safe = o.AddComponent<Source::Scripts::Components::SafeComponent>();
        // The trigger spans 0 to 2 in height and reaches 1.2 from the centre, which is 0.65 past
        // the body's sides (half width 0.55), so a visitor is noticed before touching the solid
        // box.
        o.AddComponent<platform::BoxCollider>(glm::vec3(2.4f, 2.0f, 2.4f), true).Center({0, 1, 0});
        // The body is a child of its own so that its scale stays off the door, dial and label,
        // whose sizes are given unscaled. At height 1.2 and centred at 0.6, it stands on the
        // floor.
        platform::SceneObject& body = b.scene->CreateObject(place.name + ".Body", &o);
        body.Node().LocalPosition({0, 0.6f, 0});
        body.Node().LocalScale({1.1f, 1.2f, 0.9f});
        body.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube,
                                                  platform::MakeMaterial("Safe", {0.3f, 0.33f, 0.38f, 1}));
        body.AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
        Dress(b, o, place.name);
        Label(b, o, place.name, safe);
        platform::SceneObject& glow = b.scene->CreateObject(place.name + ".Glow", &o);
        glow.Node().LocalPosition({0, 1.4f, 0});
        safe.particle(&glow.AddComponent<platform::ParticleEffect>("glow", 1.0f, true));
        platform::SceneObject& point = b.scene->CreateObject(place.name + ".CourierPoint", &o);
        // Two units out on the door's side, 0.8 beyond the trigger's edge at 1.2. As a child of
        // the root it follows the safe's yaw.
        point.Node().LocalPosition({0, 0, -2.0f});
        safe.CourierPoint(&point.Node());
        // The coin count lives in the system, not in the safe, so with several safes the step that
        // runs last decides it. With no such system in the scene the value is dropped.
        if (auto* system = b.scene->FindFirst<Source::Scripts::Systems::SafeGetSystem>(true))
            system->coinCount = coinCount;
    };
}

}  // namespace content
