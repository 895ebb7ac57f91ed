#include "content/prefabs/CameraPrefab.h"

#include "platform/render/Camera.h"

namespace content {

BuildStep ReadCamera(const JsonReader& r, LevelParse&) {
    r.OnlyFields({"prefab", "name", "at", "yaw", "pitch", "fov", "main"});
    const Placement place = Placement::Read(r);
    const float pitch = r.Number("pitch", 50.0f, -89.0f, 89.0f);
    const float fov = r.Number("fov", 50.0f, 1.0f, 179.0f);
    const bool main = r.Boolean("main", true);
    return [=](LevelBuild& build) {
        platform::SceneObject& o = place.Create(build);
        o.Node().EulerAngles({pitch, place.yaw, 0.0f});
        auto& camera = o.AddComponent<platform::Camera>();
        camera.FieldOfView(fov);
        camera.IsMain(main);
    };
}

}  // namespace content
