#include "content/prefabs/UpgradePointPrefab.h"

#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "production/PlayerUpgradePointComponent.h"

namespace content {

namespace {
constexpr glm::vec3 kPadSize{3.0f, 0.05f, 3.0f};   // [Units: m]
constexpr glm::vec3 kVolume{3.0f, 2.0f, 3.0f};     // the trigger over the pad [Units: m]
}  // namespace

BuildStep ReadPlayerUpgradePoint(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw"});
    const Placement place = Placement::Read(r);
    return [place](LevelBuild& b) {
        platform::SceneObject& point = place.Create(b);
        point.AddComponent<Source::Scripts::Components::PlayerUpgradePointComponent>();
        point.AddComponent<platform::BoxCollider>(kVolume, true).Center({0, kVolume.y / 2, 0});
        platform::SceneObject& pad = b.scene->CreateObject(place.name + ".Pad", &point);
        pad.Node().LocalPosition({0, kPadSize.y / 2, 0});
        pad.Node().LocalScale(kPadSize);
        pad.AddComponent<platform::MeshRenderer>(
            platform::Primitive::Cube, platform::MakeMaterial("UpgradePad", {0.25f, 0.55f, 0.95f, 1.0f}));
    };
}

}  // namespace content
