/*
 * Turns a courier's placement into a build step that adds a hittable figure to the level. Fields
 * are read at once, while objects are made only when the step runs. The step takes the shared
 * enemy figure, adds a CustomerComponent that works with the same agent, and hangs a touch volume,
 * busy marker, progress bar and coin effect under it, handing the courier a pointer to each.
 */
#include "content/prefabs/CourierPrefab.h"

#include "actors/InteractiveEnemyComponent.h"
#include "content/prefabs/EnemyFigure.h"
#include "content/prefabs/UiParts.h"
#include "framework/CollisionListener.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "production/CustomerComponent.h"

namespace content {

namespace {
using platform::SceneObject;
constexpr float kStoppingDistance = 0.1f;  // below the 0.2 m that counts as home [Units: m]
}  // namespace

BuildStep ReadCourier(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw"});
    const Placement place = Placement::Read(r);
    // The placement is captured by value, so the step no longer needs the reader.
    return [place](LevelBuild& b) {
        using Source::Scripts::Components::InteractiveEnemyComponent;
        // The geometry step sets b.world, so it must have run before this one.
        auto& e = BuildEnemyFigure<InteractiveEnemyComponent>(b, *b.world, place.name);
        SceneObject& o = e.Object();
        o.Node().Position(place.at);
        o.Node().EulerAngles({0.0f, place.yaw, 0.0f});
        b.named[place.name] = &o;
        e.zoneType = Source::Scripts::ZoneType::Business;
        e.isMovable = false;  // hit, it stays on its rounds
        // BuildEnemyFigure has already attached the agent, so it can be used here; it starts
        // switched off.
        e.Agent()->Enabled(false);
        e.Agent()->StoppingDistance(kStoppingDistance);
        auto& courier = o.AddComponent<Source::Scripts::Components::CustomerComponent>();
        courier.Agent(e.Agent());

        // Its own touch volume: the body capsule is off while it is busy.
        SceneObject& touch = b.scene->CreateObject(place.name + ".Touch", &o);
        // Centred at 0.9 with a height of 1.8, the box runs from y = 0 at the figure's origin up
        // to 1.8.
        touch.AddComponent<platform::BoxCollider>(glm::vec3(0.6f, 1.8f, 0.6f), true).Center({0, 0.9f, 0});
        courier.CollisionListener(&touch.AddComponent<Corvane::CollisionListener>());

        SceneObject& marker = b.scene->CreateObject(place.name + ".Busy", &o);
        marker.Node().LocalPosition({0, 3.0f, 0});
        // Zero scale and the inactive flag both hide the marker, so showing it takes a new scale
        // as well as SetActive(true). The progress bar starts the same way.
        marker.Node().LocalScale(0.0f);
        marker.AddComponent<platform::MeshRenderer>(platform::Primitive::Sphere,
                                                    platform::MakeMaterial("CourierBusy", {0.3f, 0.8f, 0.35f, 1}));
        marker.SetActive(false);
        courier.fx = &marker.Node();

        SceneObject& bar = b.scene->CreateObject(place.name + ".Progress", &o);
        bar.Node().LocalPosition({0, 2.9f, 0});
        bar.Node().LocalScale(0.0f);
        auto& canvas = bar.AddComponent<platform::Canvas>();
        canvas.WorldSpace(true);
        canvas.WorldSize({1.2f, 0.2f});
        bar.AddComponent<platform::UIRect>().Stretch();
        SceneObject& back = ui::Fill(*b.scene, bar, place.name + ".Progress.Back");
        ui::Image(back, "bar_back", {0.1f, 0.1f, 0.1f, 0.8f});
        // The fill is a child of the back plate, so it is laid out within that plate.
        SceneObject& fill = ui::Fill(*b.scene, back, place.name + ".Progress.Fill");
        ui::Image(fill, "bar_fill", {0.3f, 0.8f, 0.35f, 1.0f});
        courier.fill = fill.GetComponent<platform::UIImage>();
        bar.SetActive(false);
        courier.progressBar = &bar.Node();

        SceneObject& sparkle = b.scene->CreateObject(place.name + ".Paid", &o);
        sparkle.Node().LocalPosition({0, 1.5f, 0});
        sparkle.AddComponent<platform::ParticleEffect>("coins", 0.8f, false, true);
        courier.particle = &sparkle;
    };
}

}  // namespace content
