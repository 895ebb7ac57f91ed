#include "content/prefabs/CameraPrefab.h"

#include "platform/render/Camera.h"
#include "platform/render/FollowCameraRig.h"

namespace content {

namespace {

// The floors' outer rectangle and a strip of the land around: the view keeps its near edge on it.
void KeepToTheFloors(const LevelBuild& b, platform::FollowCameraRig& rig) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& [name, object] : b.named) {
        if (name.rfind("Floor.", 0) != 0) continue;
        const glm::vec3 at = object->Node().Position();
        const glm::vec3 size = object->Node().LocalScale();
        lo = glm::min(lo, glm::vec2(at.x - size.x / 2, at.z - size.z / 2));
        hi = glm::max(hi, glm::vec2(at.x + size.x / 2, at.z + size.z / 2));
    }
    constexpr float kWallTops = 3.0f;  // the walls' usual height [Units: m]
    // The land around the walls is dressed (the level's Ground): a strip of it may show.
    constexpr float kOutside = 2.5f;  // [Units: m]
    if (lo.x <= hi.x) rig.Ground(lo - kOutside, hi + kOutside, kWallTops);
}

}  // namespace

BuildStep ReadCamera(const JsonReader& r, LevelParse& parse) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "pitch", "fov", "main", "follow", "damping"});
    const Placement place = Placement::Read(r);
    const float pitch = r.Number("pitch", 50.0f, -89.0f, 89.0f);
    const float fov = r.Number("fov", 50.0f, 1.0f, 179.0f);
    const bool main = r.Boolean("main", true);
    const std::string follow = r.String("follow", "");
    if (!follow.empty()) parse.RequireName(r, "follow", follow);
    const float damping = r.Number("damping", 0.3f, 0.0f, 10.0f);
    return [=](LevelBuild& build) {
        platform::SceneObject& o = place.Create(build);
        // Create has set the yaw alone; this sets all the angles again to add the pitch.
        o.Node().EulerAngles({pitch, place.yaw, 0.0f});
        auto& camera = o.AddComponent<platform::Camera>();
        camera.FieldOfView(fov);
        camera.IsMain(main);
        // An empty name means a fixed camera, which needs no rig.
        if (follow.empty()) return;
        auto& rig = o.AddComponent<platform::FollowCameraRig>();
        rig.Damping(damping);
        build.links.push_back([&o, &rig, follow](LevelBuild& b) {
            platform::SceneNode& target = b.Named(follow).Node();
            // The distance in the level file becomes the offset to keep: a camera at (0, 12, -8)
            // and a target at (0, 0, 2) give (0, 12, -10).
            rig.Offset(o.Node().Position() - target.Position());
            rig.Target(&target);
            KeepToTheFloors(b, rig);
        });
    };
}

}  // namespace content
