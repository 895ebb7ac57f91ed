// Floors, walls and blockers: boxes of the level's static geometry.
#include <glm/gtc/constants.hpp>

#include <functional>
#include <limits>

#include "content/ContentErrors.h"
#include "content/LevelNavigation.h"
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
    if (a.x == b.x || a.y == b.y) r.Fail("to", "the floor has no area (its sides must be above 0 m)");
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

// The land outside the walls, a little below the floors: seen only, never walked on (no collider).
void BuildGround(LevelBuild& build, const Box& ground) {
    platform::SceneObject& o = build.scene->CreateObject(ground.name, build.world);
    o.Node().Position(ground.centre);
    o.Node().LocalScale(ground.size);
    o.AddComponent<platform::MeshRenderer>(platform::Primitive::Cube, platform::MakeMaterial(ground.name, ground.color));
}

// The ground the level covers (floors, walls and blockers, from above), which the navigation
// mesh is baked over: a box that takes it beyond the bake's limit is refused by name.
class Footprint {
public:
    void Add(const JsonReader& r, const Box& box) {
        const float half = box.blocker || box.name.rfind("Wall.", 0) == 0 ? box.size.x / 2 : 0.0f;
        const glm::vec2 ends[] = {r.Vec2("from"), r.Vec2("to")};
        const char* fields[] = {"from", "to"};
        for (int i = 0; i < 2; ++i) {
            lo_ = glm::min(lo_, ends[i] - half);
            hi_ = glm::max(hi_, ends[i] + half);
            const glm::vec2 across = hi_ - lo_;
            if (across.x > LevelNavigation::kMaxLevelSide || across.y > LevelNavigation::kMaxLevelSide)
                r.Fail(fields[i], "takes the level to " + std::to_string(static_cast<int>(std::max(across.x, across.y))) +
                                      " m across; the navigation mesh is baked over " +
                                      std::to_string(static_cast<int>(LevelNavigation::kMaxLevelSide)) + " m at most");
        }
    }

    // Land around the level, well past what the camera sees over the outer walls.
    Box Ground() const {
        constexpr float kMargin = 40.0f;  // [Units: m]
        const glm::vec2 lo = lo_ - kMargin;
        const glm::vec2 hi = hi_ + kMargin;
        return {"Ground", false, {(lo.x + hi.x) / 2, -0.3f, (lo.y + hi.y) / 2}, {hi.x - lo.x, 0.4f, hi.y - lo.y}, 0.0f,
                {0.42f, 0.62f, 0.36f, 1.0f}};
    }

private:
    glm::vec2 lo_{std::numeric_limits<float>::max()};
    glm::vec2 hi_{std::numeric_limits<float>::lowest()};
};

}  // namespace

BuildStep ReadGeometry(const JsonReader& level, LevelParse& parse, ContentErrors& errors, int& count) {
    std::vector<Box> boxes;
    Footprint footprint;
    const auto add = [&](const JsonReader& r, Box box) {
        if (!parse.names.insert(box.name).second) r.Fail("name", "'" + box.name + "' is used twice");
        footprint.Add(r, box);
        boxes.push_back(std::move(box));
    };
    // Messages name the box as well as its place in the list, when it has a name.
    const auto named = [](const JsonReader& r) { return r.Has("name") ? r.Named("'" + r.String("name") + "'") : r; };
    const auto each = [&](const char* list, const std::function<Box(const JsonReader&)>& read) {
        std::vector<JsonReader> items;
        if (!errors.Collect([&] { items = level.Items(list, true); })) return;
        for (const JsonReader& r : items) {
            ++count;
            errors.Collect([&] { add(named(r), read(named(r))); });
        }
    };
    each("floors", [](const JsonReader& r) { return ReadFloor(r); });
    each("walls", [](const JsonReader& r) { return ReadWall(r, "Wall.", {0.98f, 0.93f, 0.82f, 1.0f}); });
    each("blockers", [](const JsonReader& r) { return ReadWall(r, "Blocker.", {0.95f, 0.75f, 0.20f, 1.0f}); });
    return [boxes, ground = footprint.Ground()](LevelBuild& build) {
        build.world = &build.scene->CreateObject("World");
        for (const Box& box : boxes) BuildBox(build, box);
        BuildGround(build, ground);
    };
}

}  // namespace content
