#include "content/prefabs/Templates.h"

#include "actors/EnemyComponent.h"
#include "content/prefabs/CharacterModel.h"
#include "content/prefabs/UiParts.h"
#include "economy/ItemComponent.h"
#include "economy/PopUpComponent.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace content {

namespace {

using platform::SceneObject;
using Source::Scripts::Components::EnemyComponent;
using Source::Scripts::Components::ItemComponent;

constexpr float kEnemySpeed = 1.2f;  // [Units: m/s]

// A look: a figure with one toppling body for its ragdoll.
SceneObject& Look(LevelBuild& b, SceneObject& enemy, const std::string& name, glm::vec4 color) {
    SceneObject& look = BuildCharacterModel(*b.scene, enemy, name, color, {0.93f, 0.76f, 0.62f, 1});
    look.AddComponent<platform::PhysicsBody>(true).Mass(60.0f);
    look.AddComponent<platform::BoxCollider>(glm::vec3(0.6f, 1.8f, 0.4f)).Center({0, 0.9f, 0});
    return look;
}

// The bar, the level label and the danger icon over an enemy.
void Overhead(LevelBuild& b, SceneObject& enemy, EnemyComponent& e) {
    SceneObject& bar = b.scene->CreateObject("Overhead", &enemy);
    bar.Node().LocalPosition({0, 2.3f, 0});
    auto& canvas = bar.AddComponent<platform::Canvas>();
    canvas.WorldSpace(true);
    canvas.WorldSize({1.4f, 0.5f});
    bar.AddComponent<platform::UIRect>().Stretch();
    SceneObject& back = ui::Rect(*b.scene, bar, "HealthBack", {0.5f, 0.0f}, {0, 0}, {1.0f, 0.16f});
    ui::Image(back, "bar_back", {0.1f, 0.1f, 0.1f, 0.8f});
    e.healthBar = back.GetComponent<platform::UIImage>();
    SceneObject& fill = ui::Fill(*b.scene, back, "HealthFill");
    ui::Image(fill, "bar_fill", {0.9f, 0.25f, 0.2f, 1.0f});
    e.healthFill = fill.GetComponent<platform::UIImage>();
    e.levelText = &ui::Text(*b.scene, bar, "Level", {0.5f, 1.0f}, {0, 0}, {0.5f, 0.3f}, "1", 0.28f);
    SceneObject& icon = ui::Rect(*b.scene, bar, "Dangerous", {1.0f, 1.0f}, {0, 0}, {0.3f, 0.3f});
    ui::Image(icon, "icon_skull", {1.0f, 0.3f, 0.2f, 1.0f});
    e.dangerousIcon = icon.GetComponent<platform::UIImage>();
}

void BuildEnemy(LevelBuild& b) {
    SceneObject& enemy = b.scene->CreateObject("Enemy", b.templates);
    auto& e = enemy.AddComponent<EnemyComponent>();
    e.Agent(&enemy.AddComponent<platform::NavigationAgent>(kEnemySpeed));
    enemy.AddComponent<platform::PhysicsBody>(true);  // kinematic: walked by its agent
    enemy.AddComponent<platform::CapsuleCollider>(0.45f, 1.8f, true).Center({0, 0.9f, 0});
    enemy.AddComponent<platform::Outline>(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f), 3.0f);
    e.Models = {&Look(b, enemy, "LookOrange", {0.95f, 0.55f, 0.15f, 1}),
                &Look(b, enemy, "LookGrey", {0.55f, 0.58f, 0.62f, 1})};
    e.defeatMaterial = platform::MakeMaterial("Defeated", {0.35f, 0.35f, 0.38f, 1});
    Overhead(b, enemy, e);
    b.enemyTemplate = &e;
}

SceneObject& Model(LevelBuild& b, SceneObject& item, const std::string& name, platform::Primitive shape,
                   glm::vec3 size, glm::vec4 color) {
    SceneObject& m = b.scene->CreateObject(name, &item);
    m.Node().LocalPosition({0, size.y / 2, 0});
    m.Node().LocalScale(size);
    m.AddComponent<platform::MeshRenderer>(shape, platform::MakeMaterial(name, color));
    return m;
}

void BuildItem(LevelBuild& b) {
    SceneObject& item = b.scene->CreateObject("Item", b.templates);
    auto& i = item.AddComponent<ItemComponent>();
    i.rb = &item.AddComponent<platform::PhysicsBody>(true);
    i.coll = &item.AddComponent<platform::SphereCollider>(0.35f, true);
    using platform::Primitive;
    i.knifeModel = &Model(b, item, "Knife", Primitive::Cube, {0.08f, 0.05f, 0.5f}, {0.75f, 0.78f, 0.82f, 1});
    i.moneyModel = &Model(b, item, "Money", Primitive::Cube, {0.45f, 0.12f, 0.25f}, {0.35f, 0.75f, 0.35f, 1});
    i.thingsModels = {&Model(b, item, "Crate", Primitive::Cube, {0.35f, 0.35f, 0.35f}, {0.65f, 0.45f, 0.25f, 1}),
                      &Model(b, item, "Ball", Primitive::Sphere, {0.35f, 0.35f, 0.35f}, {0.85f, 0.25f, 0.3f, 1}),
                      &Model(b, item, "Can", Primitive::Cylinder, {0.22f, 0.35f, 0.22f}, {0.95f, 0.8f, 0.2f, 1})};
    i.allModels = {i.knifeModel, i.moneyModel};
    i.allModels.insert(i.allModels.end(), i.thingsModels.begin(), i.thingsModels.end());
    b.itemTemplate = &i;
}

// A floating amount label: copied onto the pop-up canvas, placed over a screen point.
void BuildPopUpLabel(LevelBuild& b) {
    SceneObject& label = ui::Rect(*b.scene, *b.templates, "PopUpLabel", {0.0f, 0.0f}, {0, 0}, {320, 110});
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
    b.scene->MarkAsTemplate(*b.templates);
}

}  // namespace content
