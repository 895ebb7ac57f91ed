/*
 * The placement is read first, and the returned step assembles the character from it: a physics
 * body with a capsule, the animated model with its weapons, two trigger volumes, a health bar and
 * an arrow. PlayerComponent is the hub: it is added early, and each part it works with is handed
 * to it as a pointer once that part exists. The model has to come before the weapons, which hang
 * under it. References to components are held while more are added, so adding one must not move
 * the others.
 */
#include "content/prefabs/PlayerPrefab.h"

#include <vector>

#include "actors/ArrowComponent.h"
#include "actors/ViewPlayerUpgradesComponent.h"
#include "platform/ui/OffScreenPointer.h"
#include "actors/LookAtCameraComponent.h"
#include "actors/PlayerComponent.h"
#include "actors/RespawnPlayerSystem.h"
#include "platform/render/MeshRenderer.h"
#include "content/prefabs/CharacterModel.h"
#include "content/prefabs/PhysicsLayers.h"
#include "content/prefabs/UiParts.h"
#include "framework/CollisionListener.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace content {

namespace {

using platform::SceneObject;

constexpr float kReach = 2.5f;       // the attack range's radius [Units: m]
constexpr float kMassKg = 70.0f;

// Makes just an empty child at the player's origin; the caller adds the collider and the listener.
// Each volume gets an object of its own, so its listener is kept apart from the other's.
SceneObject& Trigger(LevelBuild& b, SceneObject& player, const std::string& name) {
    SceneObject& o = b.scene->CreateObject(name, &player);
    return o;
}

// The bar over the character's head: hidden (scale 0) until the fighting shows it.
void BuildHealthBar(LevelBuild& b, SceneObject& player, Source::Scripts::Components::PlayerComponent& pc) {
    SceneObject& bar = b.scene->CreateObject("HealthBar", &player);
    bar.Node().LocalPosition({0, 2.3f, 0});
    auto& canvas = bar.AddComponent<platform::Canvas>();
    canvas.WorldSpace(true);
    canvas.WorldSize({1.2f, 0.18f});
    bar.AddComponent<platform::UIRect>().Stretch();
    // Scale 0 hides the bar while its objects stay active, so showing it takes a change of scale,
    // not of the active flag.
    bar.Node().LocalScale(0.0f);
    bar.AddComponent<Source::Scripts::Components::LookAtCameraComponent>();
    SceneObject& back = ui::Fill(*b.scene, bar, "HealthBar.Back");
    ui::Image(back, "bar_back", {0.1f, 0.1f, 0.1f, 0.8f});
    SceneObject& fill = ui::Fill(*b.scene, bar, "HealthBar.Fill");
    ui::Image(fill, "bar_fill", {0.3f, 0.85f, 0.35f, 1.0f});
    pc.healthBar = &bar;
    // The image of the fill is kept as well as the whole bar, so the amount shown can change apart
    // from the bar's visibility.
    pc.barFill = fill.GetComponent<platform::UIImage>();
}

// The pointer over the character's head, hidden until the tutorial shows the way.
void BuildArrow(LevelBuild& b, SceneObject& player) {
    SceneObject& arrow = b.scene->CreateObject("Arrow", &player);
    arrow.Node().LocalPosition({0, 2.8f, 0});
    arrow.AddComponent<Source::Scripts::Components::ArrowComponent>();
    arrow.AddComponent<platform::OffScreenPointer>();  // and at the screen's edge when the place is out of view
    SceneObject& shaft = b.scene->CreateObject("Arrow.Shaft", &arrow);
    // Half the shaft's length is 0.45, so a centre at 0.4 makes it run from z -0.05 to 0.85. The
    // arrow's origin is then near the tail, and turning the arrow swings the shaft around that
    // end.
    shaft.Node().LocalPosition({0, 0, 0.4f});
    shaft.Node().LocalScale({0.18f, 0.06f, 0.9f});
    shaft.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube,
                                               platform::MakeMaterial("Arrow", {1.0f, 0.85f, 0.1f, 1}));
    // Switched off at the parent, which takes the shaft with it.
    arrow.SetActive(false);
}

// The weapons in the right hand, one per group of Weapon levels; player set-up shows the one
// of the bought level.
struct Weapon {
    const char* name;
    // Levels that share this look. A level should stand in one entry only, or two weapons would
    // claim it.
    std::vector<int> levels;
    glm::vec3 size;  // [Units: m]
    glm::vec4 color;
};

void BuildWeaponView(LevelBuild& b, SceneObject& model, Source::Scripts::Components::PlayerComponent& pc) {
    // Levels 0 to 4 are each covered once: level 3, for example, falls to the pipe and level 4 to
    // the bat. A further level needs adding to one of these lists to have a weapon here.
    const Weapon weapons[] = {
        {"Weapon.Baton", {0, 1}, {0.07f, 0.07f, 0.55f}, {0.15f, 0.15f, 0.18f, 1}},
        {"Weapon.Pipe", {2, 3}, {0.09f, 0.09f, 0.75f}, {0.6f, 0.62f, 0.66f, 1}},
        {"Weapon.Bat", {4}, {0.13f, 0.13f, 0.9f}, {0.72f, 0.5f, 0.28f, 1}},
    };
    auto& view = model.AddComponent<Source::Scripts::Components::ViewPlayerUpgradesComponent>();
    for (const Weapon& w : weapons) {
        SceneObject& o = b.scene->CreateObject(w.name, &model);
        o.Node().LocalPosition({0.38f, 0.8f, 0.25f});
        o.Node().LocalScale(w.size);
        o.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube,
                                               platform::MakeMaterial(w.name, w.color));
        // They share one spot in the hand, so each starts hidden and is listed in the view with
        // its levels to be picked from.
        o.SetActive(false);
        view.viewModels.push_back({w.levels, &o});
    }
    pc.ViewPlayerUpgradesComponent(&view);
}

}  // namespace

BuildStep ReadPlayer(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw"});
    const Placement place = Placement::Read(r);
    return [place](LevelBuild& b) {
        SceneObject& player = place.Create(b);
        player.Tag("Player");
        auto& pc = player.AddComponent<Source::Scripts::Components::PlayerComponent>();
        auto& body = player.AddComponent<platform::PhysicsBody>();
        body.Mass(kMassKg);
        // Without friction, contact with floors and walls does not slow the body; its speed is
        // left to the code that moves it.
        body.Friction(0.0f);
        body.RotationLocks({true, true, true});  // turned by the movement only
        auto& capsule = player.AddComponent<platform::CapsuleCollider>(0.4f, 1.8f);
        // Half of the 1.8 height, which puts the capsule's lower end at the player's origin:
        // place.at is where the feet stand.
        capsule.Center({0, 0.9f, 0});
        capsule.Layer(layers::kPlayer);
        pc.Body(&body);

        SceneObject& model = BuildCharacterModel(*b.scene, player, "Model", {0.25f, 0.45f, 0.85f, 1},
                                                 {0.96f, 0.80f, 0.66f, 1});
        // Dereferenced without a check, so BuildCharacterModel must have put the controller on the
        // object it returns.
        auto& animation = *model.GetComponent<platform::AnimationController>();
        for (const char* swing : {"Attack0", "Attack1", "Attack2"}) animation.AddTrigger(swing);
        animation.AddFloat("AttackSpeed", 1.0f);
        pc.AnimationController(&animation);
        BuildWeaponView(b, model, pc);
        SceneObject& fx = b.scene->CreateObject("AttackFx", &player);
        fx.Node().LocalPosition({0, 1.0f, 0.6f});
        pc.AttackFx(&fx.AddComponent<platform::ParticleEffect>("hit", 0.3f));

        SceneObject& interact = Trigger(b, player, "Interaction");
        auto& box = interact.AddComponent<platform::BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f), true);
        box.Center({0, 1.0f, 0});
        // The mask is inverted: the enemy and ragdoll bits are 4 and 8, so everything but 12 is
        // reported, including the default and item layers.
        box.ReportedLayers(~(layers::Bit(layers::kEnemy) | layers::Bit(layers::kRagdoll)));  // what is used or sold
        pc.InteractListener(&interact.AddComponent<Corvane::CollisionListener>());
        SceneObject& attack = Trigger(b, player, "AttackRange");
        // Here the mask is the enemy bit alone, so the ragdoll body and loot within reach are not
        // reported. The centre is raised 1 m to lie at about the middle of the capsule.
        attack.AddComponent<platform::SphereCollider>(kReach, true).ReportedLayers(layers::Bit(layers::kEnemy)).Center({0, 1.0f, 0});
        pc.AttackListener(&attack.AddComponent<Corvane::CollisionListener>());
        BuildHealthBar(b, player, pc);
        BuildArrow(b, player);
        // A level build may have no respawn system; then no position is stored.
        if (b.respawn) b.respawn->respawnPos = place.at;  // a defeated character comes back here
    };
}

}  // namespace content
