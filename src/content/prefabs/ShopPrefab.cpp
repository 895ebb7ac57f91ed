#include "content/prefabs/ShopPrefab.h"
#include "content/EnumFields.h"

#include "economy/ShopComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace content {

BuildStep ReadShop(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "lootType", "zone"});
    const Placement place = Placement::Read(r);
    Source::Scripts::LootType loot{};
    const std::string lootName = r.String("lootType");
    if (!Source::Scripts::FromString(lootName, loot) || loot == Source::Scripts::LootType::Money)
        r.Fail("lootType", "'" + lootName + "' is not sold in shops (Things, Knife)");
    const auto zone = ReadZone(r);
    return [place, loot, zone](LevelBuild& b) {
        platform::SceneObject& o = place.Create(b);
        auto& shop = o.AddComponent<Source::Scripts::Components::ShopComponent>();
        shop.lootType = loot;
        shop.zone = zone;
        o.AddComponent<platform::BoxCollider>(glm::vec3(3.0f, 2.0f, 3.0f), true).Center({0, 1, 0});
        const glm::vec4 color = loot == Source::Scripts::LootType::Knife ? glm::vec4(0.55f, 0.3f, 0.65f, 1)
                                                                         : glm::vec4(0.2f, 0.55f, 0.85f, 1);
        const auto block = [&](const char* part, const char* material, glm::vec3 at, glm::vec3 size) {
            platform::SceneObject& s = b.scene->CreateObject(place.name + part, &o);
            s.Node().LocalPosition(at);
            s.Node().LocalScale(size);
            s.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial(material, color));
        };
        block(".Counter", "Shop", {0, 0.5f, 1.2f}, {2.6f, 1.0f, 0.6f});
        // A 3 m slab on the floor under the shop's volume (a plane lying at the floor's height
        // would fight it for the same pixels).
        block(".Mat", "ShopMat", {0, 0.02f, 0}, {3.0f, 0.04f, 3.0f});
        platform::SceneObject& spot = b.scene->CreateObject(place.name + ".CourierPoint", &o);
        spot.Node().LocalPosition({2.2f, 0, 0});
        shop.courierPoint = &spot.Node();
    };
}

}  // namespace content
