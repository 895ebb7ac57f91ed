#include "content/prefabs/Templates.h"

#include "actors/EnemyComponent.h"
#include "content/prefabs/EnemyFigure.h"
#include "content/prefabs/PhysicsLayers.h"
#include "economy/ItemComponent.h"
#include "content/prefabs/UiParts.h"
#include "economy/PopUpComponent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "content/prefabs/Props.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace content {

namespace {

using platform::SceneObject;
using Source::Scripts::Components::EnemyComponent;
using Source::Scripts::Components::ItemComponent;

void BuildEnemy(LevelBuild& b) {
    b.enemyTemplate = &BuildEnemyFigure<EnemyComponent>(b, *b.templates, "Enemy");
}

SceneObject& Model(LevelBuild& b, SceneObject& item, const std::string& name, platform::Primitive shape,
                   glm::vec3 size, glm::vec4 color) {
    SceneObject& m = b.scene->CreateObject(name, &item);
    // Raised by half of size.y so the shape stands on the item's origin instead of being sunk into
    // it: the crate is 0.35 * 1.5 = 0.525 high, so its node goes to y = 0.2625.
    m.Node().LocalPosition({0, size.y / 2, 0});
    m.Node().LocalScale(size);
    m.AddComponent<platform::MeshRenderer>(shape, platform::MakeMaterial(name, color));
    return m;
}

void BuildItem(LevelBuild& b) {
    SceneObject& item = b.scene->CreateObject("Item", b.templates);
    auto& i = item.AddComponent<ItemComponent>();
    i.rb = &item.AddComponent<platform::PhysicsBody>(true);
    // A dropped item falls and slides but never tumbles: it lands flat, as it reads best, and a
    // body that does not turn leaves the sines of its turning out of the step, so the page's
    // build plays the same drops to the bit as the desktop's.
    i.rb->RotationLocks(glm::bvec3(true));
    i.coll = &item.AddComponent<platform::SphereCollider>(0.35f, true);
    i.coll->Layer(layers::kItem);
    platform::SceneObject& resting = b.scene->CreateObject("Item.Resting", &item);
    auto& solid = resting.AddComponent<platform::BoxCollider>(glm::vec3(0.3f));
    solid.Center({0, 0.15f, 0});
    solid.Layer(layers::kItem);
    solid.Enabled(false);
    i.restingVolume = &solid;
    using platform::Primitive;
    // Drawn larger than their pick-up volumes and in bright colours, so they read on a phone.
    constexpr float k = 1.5f;
    i.knifeModel = &Model(b, item, "Knife", Primitive::Cube, glm::vec3(0.16f, 0.05f, 0.42f) * k, {0.72f, 0.78f, 0.86f, 1});
    // Its handle, a third as long again, sticks out behind the blade (the model's own units).
    props::Block(*b.scene, *i.knifeModel, "Knife.Handle", Primitive::Cube, {0, 0, -0.62f}, {0.8f, 1.6f, 0.4f},
                 {0.45f, 0.25f, 0.1f, 1});
    props::Block(*b.scene, *i.knifeModel, "Knife.Guard", Primitive::Cube, {0, 0, -0.42f}, {1.5f, 1.4f, 0.08f},
                 {0.25f, 0.25f, 0.3f, 1});
    i.moneyModel = &Model(b, item, "Money", Primitive::Cube, glm::vec3(0.45f, 0.12f, 0.25f) * k, {0.25f, 0.85f, 0.35f, 1});
    i.thingsModels = {&Model(b, item, "Crate", Primitive::Cube, glm::vec3(0.35f) * k, {0.95f, 0.55f, 0.15f, 1}),
                      &Model(b, item, "Ball", Primitive::Sphere, glm::vec3(0.35f) * k, {1.0f, 0.25f, 0.35f, 1}),
                      &Model(b, item, "Can", Primitive::Cylinder, glm::vec3(0.22f, 0.35f, 0.22f) * k, {1.0f, 0.85f, 0.1f, 1})};
    i.allModels = {i.knifeModel, i.moneyModel};
    i.allModels.insert(i.allModels.end(), i.thingsModels.begin(), i.thingsModels.end());
    b.itemTemplate = &i;
}

// A floating amount label: copied onto the pop-up canvas, placed over a screen point.
void BuildPopUpLabel(LevelBuild& b) {
    SceneObject& label = ui::Rect(*b.scene, *b.templates, "PopUpLabel", {0.0f, 0.0f}, {0, 0}, {320, 110});
    // ui::Rect has just set the pivot to the anchor, {0, 0}. It is moved to the middle here so the
    // label is centred on the point it is placed at.
    label.GetComponent<platform::UIRect>()->Pivot({0.5f, 0.5f});
    auto& text = label.AddComponent<platform::UIText>("+0");
    text.FontSize(72.0f);
    label.AddComponent<Source::Scripts::Components::PopUpComponent>().text = &text;
    b.popUpTemplate = label.GetComponent<Source::Scripts::Components::PopUpComponent>();
}

}  // namespace

void BuildTemplates(LevelBuild& b) {
    b.templates = &b.scene->CreateObject("Prefabs");
    b.templates->SetActive(false);
    BuildEnemy(b);
    BuildItem(b);
    BuildPopUpLabel(b);
    // Comes last, when all three templates already hang under the object.
    b.scene->MarkAsTemplate(*b.templates);
}

}  // namespace content
