/*
 * Placement, zone and the movable flag are read from the JSON at once and captured by value, and
 * the returned step uses them later to build the figure in the world. The step places the figure,
 * files it in b.named under its name, sets its component's fields and hangs a bubble on it.
 */
#include "content/prefabs/InteractiveEnemyPrefab.h"
#include "content/EnumFields.h"

#include "actors/InteractiveEnemyComponent.h"
#include "content/prefabs/EnemyFigure.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"

namespace content {

BuildStep ReadInteractiveEnemy(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "zone", "movable"});
    const Placement place = Placement::Read(r);
    const auto zone = ReadZone(r);
    const bool movable = r.Boolean("movable", true);
    return [place, zone, movable](LevelBuild& b) {
        using Source::Scripts::Components::InteractiveEnemyComponent;
        auto& e = BuildEnemyFigure<InteractiveEnemyComponent>(b, *b.world, place.name);
        platform::SceneObject& o = e.Object();
        o.Node().Position(place.at);
        o.Node().EulerAngles({0.0f, place.yaw, 0.0f});
        b.named[place.name] = &o;
        e.zoneType = zone;
        e.isMovable = movable;
        e.Agent()->Enabled(false);  // it stands until its first hit
        // A thought bubble over its head while it stands, turned to the camera to be read.
        platform::SceneObject& bubble = b.scene->CreateObject(place.name + ".Bubble", &o);
        // The offset is local to the figure, so the bubble moves with it. The world size keeps the
        // picture's shape: 128 / 112 and 1.1 / 0.96 both come to about 1.14.
        bubble.Node().LocalPosition({0.7f, 3.4f, 0});
        bubble.AddComponent<platform::Sprite>(platform::SpriteRef{"bubble_thought", {128, 112}}, glm::vec2(1.1f, 0.96f))
            .FacesCamera(true);
        e.objectsToHide = {&bubble};
    };
}

}  // namespace content
