/*
 * Reads two kinds of level marker, neither of which draws anything. Each reader checks its fields
 * and returns a step that creates the object at its placement and puts the marker component on it.
 */
#include "content/prefabs/MarkerPrefabs.h"

#include "actors/NPCPointComponent.h"
#include "actors/SpawnPointComponent.h"
#include "content/EnumFields.h"

namespace content {

BuildStep ReadSpawnPoint(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "zone", "dangerous"});
    const Placement place = Placement::Read(r);
    const auto zone = ReadZone(r);
    // A point that leaves the field out counts as dangerous.
    const bool dangerous = r.Boolean("dangerous", true);
    return [place, zone, dangerous](LevelBuild& b) {
        auto& point = place.Create(b).AddComponent<Source::Scripts::Components::SpawnPointComponent>();
        point.ZoneType(zone);
        point.CanDangerous(dangerous);
    };
}

BuildStep ReadNpcPoint(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "zone", "face"});
    const Placement place = Placement::Read(r);
    const auto zone = ReadZone(r);
    // The pair holds world x and z, so face.y is a z value. With at = (3, 0, 5) and no face given,
    // the result is (3, 6).
    const glm::vec2 face = r.Has("face") ? r.Vec2("face") : glm::vec2(place.at.x, place.at.z + 1.0f);
    return [place, zone, face](LevelBuild& b) {
        platform::SceneObject& o = place.Create(b);
        auto& point = o.AddComponent<Source::Scripts::Components::NPCPointComponent>();
        point.ZoneType(zone);
        platform::SceneObject& direction = b.scene->CreateObject(place.name + ".Face", &o);
        // Set in world space although the object is a child, because face is a world point and not
        // an offset. The height is the marker's own.
        direction.Node().Position({face.x, place.at.y, face.y});
        point.direction = &direction.Node();
    };
}

}  // namespace content
