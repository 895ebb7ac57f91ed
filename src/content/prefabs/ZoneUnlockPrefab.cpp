/*
 * Reads a zone's unlock point and builds it as a trigger, a floor plate, a spot for coins and a
 * world-space label with a count and a bar, all wired into one ZoneComponent. The blocker is known
 * only by name while reading, so the build step queues a link in b.links that looks it up later.
 */
#include "content/prefabs/ZoneUnlockPrefab.h"
#include "content/EnumFields.h"

#include "content/prefabs/UiParts.h"
#include "economy/ZoneComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace content {

namespace {
using platform::SceneObject;
constexpr glm::vec3 kVolume{2.5f, 2.0f, 2.5f};  // [Units: m]
}  // namespace

BuildStep ReadZoneUnlock(const JsonReader& r, LevelParse& parse) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "zone", "blocker"});
    const Placement place = Placement::Read(r);
    const auto zone = ReadZone(r);
    const std::string blocker = r.String("blocker");
    parse.RequireName(r, "blocker", blocker);
    return [place, zone, blocker](LevelBuild& b) {
        SceneObject& o = place.Create(b);
        auto& z = o.AddComponent<Source::Scripts::Components::ZoneComponent>();
        z.zoneType = zone;
        o.AddComponent<platform::BoxCollider>(kVolume, true).Center({0, kVolume.y / 2, 0});

        SceneObject& plate = b.scene->CreateObject(place.name + ".Plate", &o);
        // Width and depth come from the trigger, so a change to kVolume resizes the plate with it.
        plate.Node().LocalScale({kVolume.x, 0.05f, kVolume.z});
        plate.AddComponent<platform::MeshRenderer>(platform::Primitive::Cylinder,
                                                   platform::MakeMaterial("UnlockPlate", {0.2f, 0.7f, 0.3f, 1}));
        SceneObject& spot = b.scene->CreateObject(place.name + ".Coins", &o);
        spot.Node().LocalPosition({0, 0.1f, 0});
        z.moneyPos = &spot.Node();

        SceneObject& label = b.scene->CreateObject(place.name + ".Label", &o);
        label.Node().LocalPosition({0, 2.2f, 0});
        auto& canvas = label.AddComponent<platform::Canvas>();
        canvas.WorldSpace(true);
        // The label's sizes are in this small scale too: the count takes 0.6 at the top and the
        // bar 0.25 at the bottom, which leaves 0.05 of the 0.9 between them.
        canvas.WorldSize({2.0f, 0.9f});
        label.AddComponent<platform::UIRect>().Stretch();
        z.countText = &ui::Text(*b.scene, label, place.name + ".Count", {0.5f, 1.0f}, {0, 0}, {2.0f, 0.6f}, "0/0", 0.4f);
        z.progressBar = &ui::Bar(*b.scene, label, place.name + ".Progress", {0.5f, 0.0f}, {0, 0}, {1.8f, 0.25f});

        // Put off because the blocker may be built after this point. The name is copied into the
        // link, while z is held by reference, so the component has to live until the links run.
        b.links.push_back([&z, blocker](LevelBuild& build) { z.blocker = &build.Named(blocker); });
    };
}

}  // namespace content
