/*
 * Reads a shop's entry and returns the step that builds it. The loot type and zone are checked
 * while reading, so a bad entry is reported before anything is created. The build step puts the
 * shop component and its trigger on the root, then adds the counter, board, signs and floor mat as
 * children. The loot type chosen in the data drives both what the shop buys and how it looks.
 */
#include "content/prefabs/ShopPrefab.h"
#include "content/EnumFields.h"

#include "economy/ShopComponent.h"
#include "platform/physics/BoxCollider.h"
#include "content/prefabs/Props.h"
#include "platform/render/MeshRenderer.h"

namespace content {

BuildStep ReadShop(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "lootType", "zone"});
    const Placement place = Placement::Read(r);
    Source::Scripts::LootType loot{};
    const std::string lootName = r.String("lootType");
    // Money is a valid loot type by name, so it needs its own check: it is what a shop pays with,
    // not what it buys.
    if (!Source::Scripts::FromString(lootName, loot) || loot == Source::Scripts::LootType::Money)
        r.Fail("lootType", "'" + lootName + "' is not sold in shops (Things, Knife)");
    const auto zone = ReadZone(r);
    return [place, loot, zone](LevelBuild& b) {
        platform::SceneObject& o = place.Create(b);
        auto& shop = o.AddComponent<Source::Scripts::Components::ShopComponent>();
        shop.lootType = loot;
        shop.zone = zone;
        o.AddComponent<platform::BoxCollider>(glm::vec3(3.0f, 2.0f, 3.0f), true).Center({0, 1, 0});
        // One colour serves the counter, the board and the mat, so the two kinds of shop can be
        // told apart from a distance.
        const glm::vec4 color = loot == Source::Scripts::LootType::Knife ? glm::vec4(0.55f, 0.3f, 0.65f, 1)
                                                                         : glm::vec4(0.2f, 0.55f, 0.85f, 1);
        const auto block = [&](const char* part, const char* material, glm::vec3 at, glm::vec3 size) {
            platform::SceneObject& s = b.scene->CreateObject(place.name + part, &o);
            s.Node().LocalPosition(at);
            s.Node().LocalScale(size);
            s.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial(material, color));
        };
        block(".Counter", "Shop", {0, 0.5f, 1.2f}, {2.6f, 1.0f, 0.6f});
        // The counter's top, two posts and a board over it with what the shop buys.
        using platform::Primitive;
        const glm::vec4 wood{0.55f, 0.36f, 0.2f, 1};
        const glm::vec4 board{0.98f, 0.95f, 0.86f, 1};
        // Centred at 1.04 and 0.08 thick, the top starts at 1.0, exactly where the counter ends.
        props::Block(*b.scene, o, place.name + ".CounterTop", Primitive::Cube, {0, 1.04f, 1.15f}, {2.8f, 0.08f, 0.8f}, wood);
        // The posts run from 1.05 to 2.15: they start inside the counter top and end behind the
        // board, which begins at 1.9, so no gap shows at either end.
        for (const float x : {-1.25f, 1.25f})
            props::Block(*b.scene, o, place.name + ".Post", Primitive::Cube, {x, 1.6f, 1.45f}, {0.12f, 1.1f, 0.12f}, wood);
        props::Block(*b.scene, o, place.name + ".Board", Primitive::Cube, {0, 2.35f, 1.45f}, {2.7f, 0.9f, 0.1f}, color);
        // Layers step towards the front: the board's surface is at z 1.40, this face's at 1.37 and
        // the pictures at 1.36. Moving one without the others hides the pictures or makes surfaces
        // flicker.
        props::Block(*b.scene, o, place.name + ".BoardFace", Primitive::Cube, {0, 2.35f, 1.39f}, {2.4f, 0.7f, 0.04f}, board);
        const bool knives = loot == Source::Scripts::LootType::Knife;
        props::Picture(*b.scene, o, place.name + ".Sign", {-0.55f, 2.35f, 1.36f}, knives ? "icon_knife" : "icon_things",
                       glm::vec2(0.7f), false);
        props::Picture(*b.scene, o, place.name + ".Pays", {0.55f, 2.35f, 1.36f}, "icon_money", glm::vec2(0.7f), false);
        // A 3 m slab on the floor under the shop's volume (a plane lying at the floor's height
        // would fight it for the same pixels).
        block(".Mat", "ShopMat", {0, 0.02f, 0}, {3.0f, 0.04f, 3.0f});
        platform::SceneObject& spot = b.scene->CreateObject(place.name + ".CourierPoint", &o);
        // The trigger reaches 1.5 to the side, so a courier stops 0.7 outside it.
        spot.Node().LocalPosition({2.2f, 0, 0});
        shop.courierPoint = &spot.Node();
    };
}

}  // namespace content
