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
        platform::SceneObject& counter = b.scene->CreateObject(place.name + ".Counter", &o);
        counter.Node().LocalPosition({0, 0.5f, 1.2f});
        counter.Node().LocalScale({2.6f, 1.0f, 0.6f});
        counter.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial("Shop", color));
        // A 3 m slab on the floor under the shop's volume (a plane lying at the floor's height
        // would fight it for the same pixels).
        platform::SceneObject& mat = b.scene->CreateObject(place.name + ".Mat", &o);
        mat.Node().LocalPosition({0, 0.02f, 0});
        mat.Node().LocalScale({3.0f, 0.04f, 3.0f});
        mat.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial("ShopMat", color));
        platform::SceneObject& spot = b.scene->CreateObject(place.name + ".CourierPoint", &o);
        spot.Node().LocalPosition({2.2f, 0, 0});
        shop.courierPoint = &spot.Node();
    };
}

}  // namespace content
