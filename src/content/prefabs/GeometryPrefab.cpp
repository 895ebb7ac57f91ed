// Floors, walls and blockers: boxes of the level's static geometry.
#include <glm/gtc/constants.hpp>

#include "content/NavBlocker.h"
#include "content/EnumFields.h"
#include "content/Prefabs.h"
#include "model/Enums.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

using Source::Scripts::ZoneType;

constexpr float kFloorThickness = 0.2f;  // [Units: m]

struct Box {
    std::string name;
    bool blocker = false;
    glm::vec3 centre;
    glm::vec3 size;
    float yaw;  // [Units: degrees]
    glm::vec4 color;
};

// Bright, saturated floors, one hue per zone, so a glance tells where the player stands.
glm::vec4 ZoneColor(ZoneType zone) {
    switch (zone) {
        case ZoneType::MainZone: return {0.55f, 0.85f, 0.72f, 1.0f};
        case ZoneType::Business: return {1.0f, 0.76f, 0.38f, 1.0f};
        case ZoneType::Yard: return {0.47f, 0.86f, 0.35f, 1.0f};
    }
    return glm::vec4(1.0f);
}

Box ReadFloor(const JsonReader& r) {
    r.OnlyFields({"name", "zone", "from", "to"});
    const auto zone = ReadZone(r);
    const glm::vec2 a = r.Vec2("from");
    const glm::vec2 b = r.Vec2("to");
    if (a.x == b.x || a.y == b.y) r.Fail("to", "the floor has no area");
    const glm::vec2 lo = glm::min(a, b);
    const glm::vec2 hi = glm::max(a, b);
    return {"Floor." + r.String("name"), false, {(lo.x + hi.x) / 2, -kFloorThickness / 2, (lo.y + hi.y) / 2},
            {hi.x - lo.x, kFloorThickness, hi.y - lo.y}, 0.0f, ZoneColor(zone)};
}

Box ReadWall(const JsonReader& r, const std::string& prefix, glm::vec4 color) {
    r.OnlyFields({"name", "from", "to", "height", "thickness"});
    const glm::vec2 a = r.Vec2("from");
    const glm::vec2 b = r.Vec2("to");
    const float length = glm::distance(a, b);
    if (length <= 0.0f) r.Fail("to", "the wall has no length");
    const float height = r.Number("height", 3.0f, 0.1f, 50.0f);
    const float thickness = r.Number("thickness", 0.4f, 0.05f, 10.0f);
    const glm::vec2 mid = (a + b) * 0.5f;
    const glm::vec2 d = b - a;
    // The box's length runs along its local z; yaw turns +Z towards +X.
    const float yaw = glm::degrees(std::atan2(d.x, d.y));
    return {prefix + r.String("name", std::to_string(static_cast<int>(mid.x)) + "_" +
                                          std::to_string(static_cast<int>(mid.y))),
            prefix == "Blocker.", {mid.x, height / 2, mid.y}, {thickness, height, length}, yaw, color};
}

platform::SceneObject& BuildBox(LevelBuild& build, const Box& box) {
    platform::SceneObject& o = build.scene->CreateObject(box.name, build.world);
    o.Node().Position(box.centre);
    o.Node().EulerAngles({0.0f, box.yaw, 0.0f});
    o.Node().LocalScale(box.size);
    o.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube,
                                           platform::MakeMaterial(box.name, box.color));
    // A unit box on a node scaled to the box: static level geometry.
    o.AddComponent<platform::BoxCollider>(glm::vec3(1.0f));
    if (box.blocker) o.AddComponent<NavBlocker>();
    build.named[box.name] = &o;
    return o;
}

}  // namespace

BuildStep ReadGeometry(const JsonReader& level, LevelParse& parse) {
    std::vector<Box> boxes;
    const auto add = [&](const JsonReader& r, Box box) {
        if (!parse.names.insert(box.name).second) r.Fail("name", "'" + box.name + "' is used twice");
        boxes.push_back(std::move(box));
    };
    for (const JsonReader& f : level.Items("floors", true)) add(f, ReadFloor(f));
    for (const JsonReader& w : level.Items("walls", true)) add(w, ReadWall(w, "Wall.", {0.98f, 0.93f, 0.82f, 1.0f}));
    for (const JsonReader& b : level.Items("blockers", true))
        add(b, ReadWall(b, "Blocker.", {0.95f, 0.75f, 0.20f, 1.0f}));
    return [boxes](LevelBuild& build) {
        build.world = &build.scene->CreateObject("World");
        for (const Box& box : boxes) BuildBox(build, box);
    };
}

}  // namespace content
