/*
 * Assembles a simple humanoid from six scaled primitives hung under one model object.
 * BuildCharacterModel makes that object and its animation controller, then calls Part once per
 * piece, so moving or hiding the model takes the whole figure with it.
 */
#include "content/prefabs/CharacterModel.h"

#include "platform/animation/AnimationController.h"
#include "platform/render/MeshRenderer.h"

namespace content {

namespace {

// Each mesh sits on a child object of its own because size is applied as a node scale: set on the
// model itself, it would stretch the other parts too.
void Part(platform::Scene& scene, platform::SceneObject& parent, const std::string& name,
          platform::Primitive shape, glm::vec3 at, glm::vec3 size, const platform::MaterialPtr& material) {
    platform::SceneObject& o = scene.CreateObject(name, &parent);
    o.Node().LocalPosition(at);
    o.Node().LocalScale(size);
    o.AddComponent<platform::MeshRenderer>(shape, material);
}

}  // namespace

platform::SceneObject& BuildCharacterModel(platform::Scene& scene, platform::SceneObject& parent,
                                           const std::string& name, glm::vec4 bodyColor, glm::vec4 headColor) {
    platform::SceneObject& model = scene.CreateObject(name, &parent);
    auto& animation = model.AddComponent<platform::AnimationController>();
    animation.AddFloat("Speed");
    animation.AddTrigger("Attack");
    animation.AddTrigger("Hit");
    // Material names take the model's name as a prefix, so "LookGrey" gives "LookGrey.Body" and
    // "LookGrey.Head".
    const platform::MaterialPtr body = platform::MakeMaterial(name + ".Body", bodyColor);
    const platform::MaterialPtr head = platform::MakeMaterial(name + ".Head", headColor);
    using platform::Primitive;
    Part(scene, model, "Torso", Primitive::Capsule, {0, 1.05f, 0}, {0.55f, 0.7f, 0.4f}, body);
    Part(scene, model, "Head", Primitive::Sphere, {0, 1.65f, 0}, {0.36f, 0.36f, 0.36f}, head);
    // Arms and legs mirror each other across x = 0, at 0.38 and 0.14, so move both sides of a pair
    // together.
    Part(scene, model, "ArmL", Primitive::Capsule, {-0.38f, 1.05f, 0}, {0.16f, 0.5f, 0.16f}, body);
    Part(scene, model, "ArmR", Primitive::Capsule, {0.38f, 1.05f, 0}, {0.16f, 0.5f, 0.16f}, body);
    Part(scene, model, "LegL", Primitive::Capsule, {-0.14f, 0.4f, 0}, {0.2f, 0.45f, 0.2f}, body);
    Part(scene, model, "LegR", Primitive::Capsule, {0.14f, 0.4f, 0}, {0.2f, 0.45f, 0.2f}, body);
    return model;
}

}  // namespace content
