/*
 * Turns one enemy placement into a build step. The JSON is read at once, and its values are
 * captured by copy, so the step no longer needs the reader when it runs. The step then builds the
 * figure under the world and gives it its settings.
 */
#include "content/prefabs/InteractiveEnemyPrefab.h"
#include "content/EnumFields.h"

#include "actors/InteractiveEnemyComponent.h"
#include "content/prefabs/EnemyFigure.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/render/MeshRenderer.h"

namespace content {

BuildStep ReadInteractiveEnemy(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "zone", "movable"});
    const Placement place = Placement::Read(r);
    const auto zone = ReadZone(r);
    const bool movable = r.Boolean("movable", true);
    return [place, zone, movable](LevelBuild& b) {
        using Source::Scripts::Components::InteractiveEnemyComponent;
        // Dereferences b.world, so the world object must exist before this step runs. The call
        // takes only a name, so position and yaw are set below.
        auto& e = BuildEnemyFigure<InteractiveEnemyComponent>(b, *b.world, place.name);
        platform::SceneObject& o = e.Object();
        o.Node().Position(place.at);
        o.Node().EulerAngles({0.0f, place.yaw, 0.0f});
        b.named[place.name] = &o;
        e.zoneType = zone;
        e.isMovable = movable;
        e.Agent()->Enabled(false);  // it stands until its first hit
        // A thought bubble over its head while it stands.
        platform::SceneObject& bubble = b.scene->CreateObject(place.name + ".Bubble", &o);
        bubble.Node().LocalPosition({0.5f, 2.9f, 0});
        bubble.Node().LocalScale({0.5f, 0.35f, 0.1f});
        bubble.AddComponent<platform::MeshRenderer>(platform::Primitive::Sphere,
                                                    platform::MakeMaterial("Bubble", {1, 1, 1, 1}));
        // The component gets the bubble's address, so it can hide the bubble without a search by
        // name.
        e.objectsToHide = {&bubble};
    };
}

}  // namespace content
