#include "content/prefabs/ProductionLinePrefab.h"

#include <vector>

#include "economy/StackComponent.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/BoxCollider.h"
#include "content/prefabs/Props.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "production/ProductionComponent.h"
#include "production/ProductionTrigger.h"

namespace content {

namespace {

using platform::SceneObject;

// A line brought in by an upgrade grows to this scale, so every line is built at it, with its
// parts under a body that scales them back to metres.
constexpr float kLineScale = 2.5f;
constexpr glm::vec3 kPointVolume{2.0f, 2.0f, 2.0f};  // give and take triggers [Units: m]
constexpr float kPointOffset = 2.5f;                 // from the belt's centre, west and east [Units: m]

SceneObject& Part(LevelBuild& b, const std::string& name, SceneObject& parent, glm::vec3 at) {
    SceneObject& o = b.scene->CreateObject(name, &parent);
    o.Node().LocalPosition(at);
    return o;
}

void Box(LevelBuild& b, const std::string& name, SceneObject& parent, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
    SceneObject& o = Part(b, name, parent, at);
    o.Node().LocalScale(size);
    o.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial(name, color));
}

void Point(LevelBuild& b, const std::string& name, SceneObject& body, float x, bool take) {
    SceneObject& o = Part(b, name, body, {x, 0, 0});
    o.AddComponent<Source::Scripts::Components::ProductionTrigger>(take);
    o.AddComponent<platform::BoxCollider>(kPointVolume, true).Center({0, kPointVolume.y / 2, 0});
    Box(b, name + ".Mat", o, {0, 0.02f, 0}, {kPointVolume.x, 0.04f, kPointVolume.z},
        take ? glm::vec4(0.55f, 0.3f, 0.65f, 1) : glm::vec4(0.85f, 0.6f, 0.2f, 1));
}

// The look of a machine: a press over the belt's middle, rollers, a hopper at the give end, a
// chute at the take end and, over each end, the picture of what goes in and what comes out.
void Machine(LevelBuild& b, SceneObject& body, const std::string& name) {
    using platform::Primitive;
    const glm::vec4 frame{0.95f, 0.62f, 0.15f, 1};
    const glm::vec4 dark{0.2f, 0.22f, 0.25f, 1};
    props::Block(*b.scene, body, name + ".Tread", Primitive::Cube, {0, 0.92f, 0}, {3.0f, 0.05f, 1.1f}, dark);
    for (const float x : {-1.2f, -0.4f, 0.4f, 1.2f})
        props::Block(*b.scene, body, name + ".Roller", Primitive::Cylinder, {x, 0.92f, -0.6f}, {0.22f, 0.06f, 0.22f},
                     {0.7f, 0.72f, 0.76f, 1}, {90, 0, 0});
    props::Block(*b.scene, body, name + ".Press", Primitive::Cube, {0.2f, 1.75f, 0.1f}, {1.1f, 0.9f, 1.2f}, frame);
    props::Block(*b.scene, body, name + ".PressLeg", Primitive::Cube, {-0.25f, 1.2f, 0.55f}, {0.15f, 0.6f, 0.15f}, frame);
    props::Block(*b.scene, body, name + ".PressLeg", Primitive::Cube, {0.65f, 1.2f, 0.55f}, {0.15f, 0.6f, 0.15f}, frame);
    props::Block(*b.scene, body, name + ".Window", Primitive::Cube, {0.2f, 1.8f, -0.51f}, {0.6f, 0.35f, 0.02f},
                 {0.55f, 0.85f, 1.0f, 1});
    props::Block(*b.scene, body, name + ".Lamp", Primitive::Sphere, {0.2f, 2.3f, 0.1f}, {0.25f, 0.25f, 0.25f},
                 {0.3f, 0.9f, 0.35f, 1});
    props::Block(*b.scene, body, name + ".Hopper", Primitive::Cube, {-1.1f, 1.25f, 0}, {0.7f, 0.6f, 1.0f},
                 {0.85f, 0.6f, 0.2f, 1});
    props::Block(*b.scene, body, name + ".Chute", Primitive::Cube, {1.55f, 0.7f, 0}, {0.3f, 0.1f, 0.9f}, dark,
                 {0, 0, -20});
    props::Picture(*b.scene, body, name + ".InSign", {-kPointOffset, 2.2f, 0}, "icon_things", glm::vec2(0.8f), true);
    props::Picture(*b.scene, body, name + ".OutSign", {kPointOffset, 2.2f, 0}, "icon_knife", glm::vec2(0.8f), true);
}

void BuildLine(LevelBuild& b, SceneObject& parent, const Placement& place, float workDelay) {
    using Source::Scripts::Components::ProductionComponent;
    SceneObject& root = b.scene->CreateObject(place.name, &parent);
    root.Node().Position(place.at);
    root.Node().EulerAngles({0.0f, place.yaw, 0.0f});
    root.Node().LocalScale(kLineScale);
    b.named[place.name] = &root;
    auto& line = root.AddComponent<ProductionComponent>();
    line.workDelay = workDelay;
    SceneObject& body = Part(b, place.name + ".Body", root, {0, 0, 0});
    body.Node().LocalScale(1.0f / kLineScale);
    Box(b, place.name + ".Belt", body, {0, 0.45f, 0}, {3.0f, 0.9f, 1.4f}, {0.35f, 0.37f, 0.4f, 1});
    Machine(b, body, place.name);
    Point(b, place.name + ".Give", body, -kPointOffset, false);
    Point(b, place.name + ".Take", body, kPointOffset, true);
    line.thingsTransform = &Part(b, place.name + ".Pile", body, {-1.0f, 1.0f, 0}).Node();
    SceneObject& stack = Part(b, place.name + ".Knives", body, {kPointOffset - 0.45f, 0.05f, -0.45f});
    line.knifesStack = &stack.AddComponent<Source::Scripts::Components::StackComponent>();
    line.knifesStack->offset = {0.3f, 0.06f, 0.3f};  // knives drawn large enough to find lie apart
    // Inside the take point, so a courier standing there is seen entering it.
    line.CourierLootingTransform(&Part(b, place.name + ".CourierSpot", body, {kPointOffset + 0.4f, 0, 0.4f}).Node());
    auto& animator = root.AddComponent<platform::AnimationController>();
    animator.AddBool(line.animatorKey);
    line.animator = &animator;
    SceneObject& idle = Part(b, place.name + ".Idle", body, {0, 1.6f, 0});
    line.fx = &idle.AddComponent<platform::ParticleEffect>("sleep", 1.0f, true);
}

}  // namespace

BuildStep ReadProductionLines(const JsonReader& r, LevelParse& parse) {
    r.OnlyFields({"prefab", "name", "workDelay", "lines"});
    const std::string name = r.String("name");
    const float workDelay = r.Number("workDelay", 3.0f, 0.05f, 600.0f);
    std::vector<Placement> lines;
    for (const JsonReader& line : r.Items("lines")) {
        line.OnlyFields({"name", "at", "yaw"});
        lines.push_back(Placement::Read(line));
        // Lines are scene objects found by name, like every object of the level.
        if (!parse.names.insert(lines.back().name).second)
            line.Fail("name", "'" + lines.back().name + "' is used twice");
    }
    if (lines.empty()) r.Fail("lines", "needs at least one line");
    return [name, workDelay, lines](LevelBuild& b) {
        SceneObject& parent = b.scene->CreateObject(name, b.world);
        b.named[name] = &parent;
        // Lines are taken from the last sibling first: the first listed goes last.
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) BuildLine(b, parent, *it, workDelay);
    };
}

}  // namespace content
