/*
 * Builds an enemy as a small tree of scene objects and wires the component on its root to them.
 * BuildEnemyFigure makes the root with its agent, body and trigger capsule, then calls Look once
 * for each colour and Overhead for the canvas above the head. Look returns its object for the
 * Models list, while Overhead writes its results straight into the component's fields.
 */
#include "content/prefabs/EnemyFigure.h"

#include "actors/ArrowComponent.h"
#include "actors/LookAtCameraComponent.h"
#include "actors/EnemyComponent.h"
#include "actors/InteractiveEnemyComponent.h"
#include "content/prefabs/CharacterModel.h"
#include "content/prefabs/PhysicsLayers.h"
#include "content/prefabs/UiParts.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace content {

using platform::SceneObject;
using Source::Scripts::Components::EnemyComponent;

namespace {

constexpr float kEnemySpeed = 1.2f;  // [Units: m/s]

// A look: a figure with one toppling body for its ragdoll.
SceneObject& Look(LevelBuild& b, SceneObject& enemy, const std::string& name, glm::vec4 color) {
    // The head colour is fixed, so the body colour is what tells the looks apart.
    SceneObject& look = BuildCharacterModel(*b.scene, enemy, name, color, {0.93f, 0.76f, 0.62f, 1});
    look.AddComponent<platform::PhysicsBody>(true).Mass(60.0f);
    // Centred at 0.9 with a height of 1.8, the box spans y 0 to 1.8 from the feet. It has its own
    // layer, apart from the root capsule's.
    look.AddComponent<platform::BoxCollider>(glm::vec3(0.6f, 1.8f, 0.4f)).Layer(layers::kRagdoll).Center({0, 0.9f, 0});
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
    bar.AddComponent<Source::Scripts::Components::LookAtCameraComponent>();
    SceneObject& back = ui::Rect(*b.scene, bar, "HealthBack", {0.5f, 0.0f}, {0, 0}, {1.0f, 0.16f});
    ui::Image(back, "bar_back", {0.1f, 0.1f, 0.1f, 0.8f});
    e.healthBar = back.GetComponent<platform::UIImage>();
    // A child of the back plate, so it follows the plate when that is moved or hidden.
    SceneObject& fill = ui::Fill(*b.scene, back, "HealthFill");
    ui::Image(fill, "bar_fill", {0.9f, 0.25f, 0.2f, 1.0f});
    e.healthFill = fill.GetComponent<platform::UIImage>();
    e.levelText = &ui::Text(*b.scene, bar, "Level", {0.5f, 1.0f}, {0, 0}, {0.5f, 0.3f}, "1", 0.28f);
    SceneObject& icon = ui::Rect(*b.scene, bar, "Dangerous", {1.0f, 1.0f}, {0.05f, 0.05f}, {0.42f, 0.42f});
    ui::Image(icon, "icon_skull");
    e.dangerousIcon = icon.GetComponent<platform::UIImage>();
}

}  // namespace

template <class T>
T& BuildEnemyFigure(LevelBuild& b, SceneObject& parent, const std::string& name) {
    SceneObject& enemy = b.scene->CreateObject(name, &parent);
    auto& e = enemy.AddComponent<T>();
    // The agent is added after the component because the component has to be handed its address.
    e.Agent(&enemy.AddComponent<platform::NavigationAgent>(kEnemySpeed));
    enemy.AddComponent<platform::PhysicsBody>(true);  // kinematic: walked by its agent
    // The enemy layer is one of the two that a cell's doorway trigger reports, so doors notice
    // enemies through this capsule.
    enemy.AddComponent<platform::CapsuleCollider>(0.45f, 1.8f, true).Layer(layers::kEnemy).Center({0, 0.9f, 0});
    enemy.AddComponent<platform::Outline>(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f), 3.0f);
    // A braced list is evaluated left to right: orange is built first and is entry 0, grey is
    // entry 1.
    e.Models = {&Look(b, enemy, "LookOrange", {0.95f, 0.55f, 0.15f, 1}),
                &Look(b, enemy, "LookGrey", {0.55f, 0.58f, 0.62f, 1})};
    e.defeatMaterial = platform::MakeMaterial("Defeated", {0.35f, 0.35f, 0.38f, 1});
    // Overhead takes an EnemyComponent&, which is why T must be that class or derive from it.
    Overhead(b, enemy, e);
    return e;
}

// The template's body is in this .cpp, so other sources can link only to the types instantiated
// here. A new enemy class needs its own line.
template EnemyComponent& BuildEnemyFigure<EnemyComponent>(LevelBuild&, SceneObject&, const std::string&);
template Source::Scripts::Components::InteractiveEnemyComponent&
BuildEnemyFigure<Source::Scripts::Components::InteractiveEnemyComponent>(LevelBuild&, SceneObject&,
                                                                         const std::string&);


}  // namespace content
