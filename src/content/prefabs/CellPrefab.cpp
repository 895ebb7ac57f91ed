// A prison cell: three walls and a front wall with a doorway, the door (leaf, solid volume,
// doorway trigger, guards, countdown), six spawn points on the floor, the cell's trigger
// volume and the unlock point in front of it. Local frame: the doorway's outer face at the
// origin, +Z out into the corridor, the room in z -6..0 and x -3..3.
#include "content/prefabs/CellPrefab.h"

#include "content/prefabs/CharacterModel.h"
#include "content/prefabs/PhysicsLayers.h"
#include "content/prefabs/UiParts.h"
#include "economy/CellUnlockComponent.h"
#include "content/prefabs/Props.h"
#include "economy/DoorComponent.h"
#include "economy/PrisonCellComponent.h"
#include "framework/CollisionListener.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace content {

namespace {

using platform::SceneObject;
using Source::Scripts::CellType;
using Source::Scripts::Components::CellUnlockComponent;
using Source::Scripts::Components::DoorComponent;
using Source::Scripts::Components::PrisonCellComponent;

constexpr float kRoom = 6.0f;           // inside width and depth [Units: m]
constexpr float kWall = 0.2f;           // wall thickness [Units: m]
constexpr float kWallHeight = 3.0f;     // [Units: m]
constexpr float kDoorway = 1.6f;        // doorway width [Units: m]
constexpr float kDoorHeight = 2.2f;     // [Units: m]
constexpr float kDoorwayReach = 1.2f;   // the doorway trigger reaches this far out on each side [Units: m]
constexpr glm::vec4 kWallColor{0.78f, 0.76f, 0.72f, 1.0f};
constexpr glm::vec4 kBarsColor{0.35f, 0.38f, 0.45f, 1.0f};
constexpr glm::vec4 kPoliceColor{0.12f, 0.2f, 0.45f, 1.0f};
constexpr glm::vec4 kSkin{0.93f, 0.76f, 0.62f, 1.0f};

struct CellPlacement {
    Placement place;
    bool needBuy = false;
    CellType type = CellType::None;
};

// A solid box; named "Wall." so navigation goes around it.
void Wall(LevelBuild& b, SceneObject& cell, const std::string& side, glm::vec3 centre, glm::vec3 size) {
    const std::string name = "Wall." + cell.Name() + "." + side;
    SceneObject& o = b.scene->CreateObject(name, &cell);
    o.Node().LocalPosition(centre);
    o.Node().LocalScale(size);
    o.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial(name, kWallColor));
    o.AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
}

void Walls(LevelBuild& b, SceneObject& cell) {
    const float h = kWallHeight / 2;
    const float half = kRoom / 2;
    const float front = (half - kDoorway / 2);  // each front piece's length
    Wall(b, cell, "Back", {0, h, -kRoom + kWall / 2}, {kRoom, kWallHeight, kWall});
    Wall(b, cell, "Left", {-half + kWall / 2, h, -half}, {kWall, kWallHeight, kRoom});
    Wall(b, cell, "Right", {half - kWall / 2, h, -half}, {kWall, kWallHeight, kRoom});
    Wall(b, cell, "FrontLeft", {-half + front / 2, h, -kWall / 2}, {front, kWallHeight, kWall});
    Wall(b, cell, "FrontRight", {half - front / 2, h, -kWall / 2}, {front, kWallHeight, kWall});
}

// A world-space label standing at `at` under parent.
platform::UIText& WorldLabel(LevelBuild& b, SceneObject& parent, const std::string& name, glm::vec3 at,
                             const std::string& text) {
    SceneObject& o = b.scene->CreateObject(name, &parent);
    o.Node().LocalPosition(at);
    auto& canvas = o.AddComponent<platform::Canvas>();
    canvas.WorldSpace(true);
    canvas.WorldSize({1.4f, 0.5f});
    o.AddComponent<platform::UIRect>().Stretch();
    return ui::Text(*b.scene, o, name + ".Text", {0.5f, 0.5f}, {0, 0}, {1.4f, 0.5f}, text, 0.4f);
}

// What tells a guard from the player: a peaked cap, a gold badge, a belt and light-blue shirt.
void Uniform(LevelBuild& b, SceneObject& guard) {
    using platform::Primitive;
    const glm::vec4 cap{0.08f, 0.1f, 0.22f, 1};
    props::Block(*b.scene, guard, "Cap", Primitive::Cylinder, {0, 1.84f, 0}, {0.4f, 0.07f, 0.4f}, cap);
    props::Block(*b.scene, guard, "CapPeak", Primitive::Cube, {0, 1.78f, 0.2f}, {0.3f, 0.03f, 0.14f}, cap);
    props::Block(*b.scene, guard, "CapBadge", Primitive::Cube, {0, 1.88f, 0.2f}, {0.08f, 0.08f, 0.02f},
                 {1.0f, 0.8f, 0.2f, 1});
    props::Block(*b.scene, guard, "Shirt", Primitive::Cube, {0, 1.2f, 0.19f}, {0.3f, 0.34f, 0.04f}, {0.55f, 0.7f, 0.95f, 1});
    props::Block(*b.scene, guard, "Badge", Primitive::Cube, {0, 1.22f, 0.22f}, {0.1f, 0.12f, 0.03f}, {1.0f, 0.82f, 0.2f, 1});
    props::Block(*b.scene, guard, "Belt", Primitive::Cube, {0, 0.78f, 0}, {0.5f, 0.1f, 0.38f}, {0.1f, 0.08f, 0.06f, 1});
}

DoorComponent& Door(LevelBuild& b, SceneObject& cell) {
    SceneObject& root = b.scene->CreateObject(cell.Name() + ".Door", &cell);
    root.Node().LocalPosition({0, 0, -kWall / 2});
    auto& door = root.AddComponent<DoorComponent>();

    // The hinge at the doorway's left jamb; the leaf hangs flipped, so its panel sits at -x, -y.
    SceneObject& leaf = b.scene->CreateObject("Leaf", &root);
    leaf.Node().LocalPosition({-kDoorway / 2, 0, 0});
    leaf.Node().LocalEulerAngles({0, 0, 180});
    // A frame of rails and upright bars, the cell seen through it.
    SceneObject& panel = b.scene->CreateObject("Panel", &leaf);
    panel.Node().LocalPosition({-kDoorway / 2, -kDoorHeight / 2, 0});
    const float width = kDoorway - 0.04f;
    using platform::Primitive;
    for (const float y : {-kDoorHeight / 2 + 0.05f, -0.2f, kDoorHeight / 2 - 0.05f})
        props::Block(*b.scene, panel, cell.Name() + ".Bars", Primitive::Cube, {0, y, 0}, {width, 0.1f, 0.08f}, kBarsColor);
    constexpr int kBars = 6;
    for (int i = 0; i < kBars; ++i) {
        const float x = -width / 2 + 0.04f + (width - 0.08f) * static_cast<float>(i) / (kBars - 1);
        props::Block(*b.scene, panel, cell.Name() + ".Bars", Primitive::Cylinder, {x, 0, 0}, {0.06f, kDoorHeight / 2, 0.06f},
                     kBarsColor);
    }
    door.door = &leaf.Node();

    SceneObject& solid = b.scene->CreateObject("Solid", &root);
    solid.Node().LocalPosition({0, kDoorHeight / 2, 0});
    door.doorColl = &solid.AddComponent<platform::BoxCollider>(glm::vec3(kDoorway, kDoorHeight, kWall));
    door.doorColl->Enabled(false);  // doors start unlocked

    SceneObject& doorway = b.scene->CreateObject("Doorway", &root);
    doorway.Node().LocalPosition({0, 1.0f, 0});
    doorway.AddComponent<platform::BoxCollider>(glm::vec3(kDoorway, 2.0f, 2 * kDoorwayReach), true)
        .ReportedLayers(layers::Bit(layers::kPlayer) | layers::Bit(layers::kEnemy));  // who walks through
    door.trigger = &doorway.AddComponent<Corvane::CollisionListener>();

    for (float x : {-1.3f, 1.3f}) {
        SceneObject& guard = BuildCharacterModel(*b.scene, root, x < 0 ? "Police1" : "Police2", kPoliceColor, kSkin);
        guard.Node().LocalPosition({x, 0, 0.8f});
        Uniform(b, guard);
        door.polices.push_back(&guard);
    }
    door.timerText = &WorldLabel(b, root, cell.Name() + ".Timer", {0, kDoorHeight + 0.5f, 0.2f}, "0s");
    door.timer = door.timerText->Object().Parent();
    return door;
}

CellUnlockComponent& UnlockPoint(LevelBuild& b, SceneObject& cell, const CellPlacement& c) {
    SceneObject& point = b.scene->CreateObject(cell.Name() + ".Unlock", &cell);
    point.Node().LocalPosition({0, 0, 2.2f});  // clear of the doorway's trigger
    auto& unlock = point.AddComponent<CellUnlockComponent>();
    unlock.type = c.type;
    point.AddComponent<platform::BoxCollider>(glm::vec3(1.6f, 1.0f, 1.6f), true).Center({0, 0.5f, 0});
    SceneObject& pad = b.scene->CreateObject("Pad", &point);
    pad.Node().LocalPosition({0, 0.01f, 0});
    pad.Node().LocalScale({1.6f, 0.02f, 1.6f});
    pad.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube,
                                             platform::MakeMaterial("UnlockPad", {0.95f, 0.8f, 0.2f, 1}));
    SceneObject& coins = b.scene->CreateObject(cell.Name() + ".Coins", &point);
    coins.Node().LocalPosition({0, 0.1f, 0});
    unlock.moneyPos = &coins.Node();
    unlock.countText = &WorldLabel(b, point, cell.Name() + ".Price", {0, 1.2f, 0}, "0/0");
    // Under the price, a bar that fills as the player pays in.
    unlock.progressBar = &ui::Bar(*b.scene, *unlock.countText->Object().Parent(), cell.Name() + ".Progress",
                                  {0.5f, 0.0f}, {0, -0.22f}, {1.3f, 0.18f});
    point.SetActive(c.needBuy);  // a free cell's point never shows
    return unlock;
}

void BuildCell(LevelBuild& b, const CellPlacement& c) {
    SceneObject& cell = c.place.Create(b);
    auto& pc = cell.AddComponent<PrisonCellComponent>();
    cell.AddComponent<platform::BoxCollider>(glm::vec3(1.0f), true);  // sized by the cell at start
    pc.sizeCell = {kRoom - 2 * kWall, 2.0f, kRoom - 2 * kWall};
    pc.centerCollider = {0, 1.0f, -kRoom / 2};
    pc.needBuy = c.needBuy;
    Walls(b, cell);
    pc.door = &Door(b, cell);
    pc.unlockComponent = &UnlockPoint(b, cell, c);
    int n = 0;
    for (float z : {-2.2f, -4.2f})
        for (float x : {-1.6f, 0.0f, 1.6f}) {
            SceneObject& point = b.scene->CreateObject(cell.Name() + ".Spawn" + std::to_string(++n), &cell);
            point.Node().LocalPosition({x, 0, z});
            pc.itemSpawnPositions.push_back(&point.Node());
        }
}

}  // namespace

BuildStep ReadCell(const JsonReader& r, LevelParse& parse) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "needBuy", "cellType"});
    CellPlacement c{Placement::Read(r), r.Boolean("needBuy", false), CellType::None};
    const std::string type = r.String("cellType", "None");
    if (!Source::Scripts::FromString(type, c.type))
        r.Fail("cellType", "'" + type + "' is not a cell type (None, Cell1, Cell2, Cell3, Cell4)");
    if (c.needBuy && c.type == CellType::None) r.Fail("cellType", "a cell to buy needs its record: Cell1 to Cell4");
    if (c.type != CellType::None && !parse.cellTypes.insert(type).second)
        r.Fail("cellType", "'" + type + "' belongs to another cell already");
    return [c](LevelBuild& b) { BuildCell(b, c); };
}

}  // namespace content
