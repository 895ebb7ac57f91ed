/*
 * Each builder creates a child object, places it in the parent's space, gives it one visual
 * component and returns it for further changes. Since the transform is local, a scaled parent
 * scales the part and its offset too.
 */
#include "content/prefabs/Props.h"

#include "platform/render/Sprite.h"

namespace content::props {

platform::SceneObject& Block(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                             platform::Primitive shape, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                             glm::vec3 degrees) {
    platform::SceneObject& o = scene.CreateObject(name, &parent);
    o.Node().LocalPosition(at);
    o.Node().LocalEulerAngles(degrees);
    o.Node().LocalScale(size);
    o.AddComponent<platform::MeshRenderer>(shape, platform::MakeMaterial(name, color));
    return o;
}

platform::SceneObject& Picture(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
                               glm::vec3 at, const std::string& picture, glm::vec2 size, bool facesCamera) {
    platform::SceneObject& o = scene.CreateObject(name, &parent);
    o.Node().LocalPosition(at);
    // The picture is asked for at 100 pixels per metre, so a size of 0.8 by 0.8 gives 80 by 80.
    o.AddComponent<platform::Sprite>(platform::SpriteRef{picture, size * 100.0f}, size).FacesCamera(facesCamera);
    return o;
}

}  // namespace content::props
