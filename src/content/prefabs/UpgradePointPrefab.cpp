/*
 * Builds the two floor pads where upgrades are reached, one for the player and one for production.
 * Both have the same shape: a root with the upgrade component and a trigger, a thin visible pad
 * and a sign above it. The player's pad has one fixed look, while the production pad hands its
 * component two materials and two sprites along with the renderers that show them, so the look can
 * change during play.
 */
#include "content/prefabs/UpgradePointPrefab.h"

#include "platform/physics/BoxCollider.h"
#include "content/prefabs/Props.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "production/PlayerUpgradePointComponent.h"
#include "production/ProductionUpgradePointComponent.h"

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
        // Raised by half its height, the trigger spans 0 to 2 above the floor and covers the pad's
        // full 3 by 3 area.
        point.AddComponent<platform::BoxCollider>(kVolume, true).Center({0, kVolume.y / 2, 0});
        platform::SceneObject& pad = b.scene->CreateObject(place.name + ".Pad", &point);
        // Raised by half its thickness (0.025), the pad rests on the floor instead of sinking into
        // it.
        pad.Node().LocalPosition({0, kPadSize.y / 2, 0});
        pad.Node().LocalScale(kPadSize);
        pad.AddComponent<platform::MeshRenderer>(
            platform::Primitive::Cube, platform::MakeMaterial("UpgradePad", {0.25f, 0.55f, 0.95f, 1.0f}));
        props::Picture(*b.scene, point, place.name + ".Sign", {0, 2.2f, 0}, "icon_upgrade", glm::vec2(1.2f), true);
    };
}

BuildStep ReadProductionUpgradePoint(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw"});
    const Placement place = Placement::Read(r);
    return [place](LevelBuild& b) {
        platform::SceneObject& o = place.Create(b);
        auto& point = o.AddComponent<Source::Scripts::Components::ProductionUpgradePointComponent>();
        o.AddComponent<platform::BoxCollider>(kVolume, true).Center({0, kVolume.y / 2, 0});
        platform::SceneObject& pad = b.scene->CreateObject(place.name + ".Pad", &o);
        pad.Node().LocalPosition({0, kPadSize.y / 2, 0});
        pad.Node().LocalScale(kPadSize);
        // Materials and sprites must be set before the renderers below are created, because those
        // start out with the gray ones taken from these fields.
        point.defaultMaterial = platform::MakeMaterial("ProductionPad", {0.3f, 0.75f, 0.35f, 1.0f});
        point.grayMaterial = platform::MakeMaterial("ProductionPadGray", {0.45f, 0.45f, 0.45f, 1.0f});
        point.mesh = &pad.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, point.grayMaterial);
        // The sign is made by hand here, unlike the player pad's picture, because the component
        // needs a pointer to its sprite renderer.
        platform::SceneObject& sign = b.scene->CreateObject(place.name + ".Sign", &o);
        sign.Node().LocalPosition({0, 2.2f, 0});
        point.defaultSprite = platform::SpriteRef{"icon_business", {100, 100}};
        point.graySprite = platform::SpriteRef{"icon_business_gray", {100, 100}};
        point.spriteRenderer = &sign.AddComponent<platform::Sprite>(point.graySprite, glm::vec2(1.2f));
        point.spriteRenderer->FacesCamera(true);
    };
}

}  // namespace content
