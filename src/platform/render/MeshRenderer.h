// Draws a primitive or a built mesh with a material. The material is shared (with the
// template it was cloned from, with every renderer given the same one) until the game changes
// the look of this one object: InstanceMaterial gives it a copy of its own first.
#pragma once

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Primitive shape, MaterialPtr material = nullptr);
    // A copy shares the original's material and instances its own on its first change.
    MeshRenderer(const MeshRenderer& other);

    Primitive Shape() const { return shape_; }
    void Shape(Primitive shape) { shape_ = shape; }
    // A built mesh; the shape becomes Primitive::Built.
    const MeshPtr& BuiltMesh() const { return mesh_; }
    void BuiltMesh(MeshPtr mesh);

    const MaterialPtr& SharedMaterial() const { return material_; }
    // Puts another shared material on (the defeat material, the grey one...); a null one
    // stands for a plain white material.
    void SharedMaterial(MaterialPtr material);
    // This renderer's own material, copied from the shared one on the first call.
    Material& InstanceMaterial();
    bool HasInstanceMaterial() const { return instanced_; }

    glm::vec4 Color() const { return material_->color; }
    // Changes this object's colour only.
    void Color(glm::vec4 rgba) { InstanceMaterial().color = rgba; }

    // Listed in the scene while enabled: the window draws it every frame.
    void OnEnable() override;
    void OnDisable() override;

private:
    Primitive shape_ = Primitive::Cube;
    MeshPtr mesh_;
    MaterialPtr material_ = std::make_shared<Material>();
    bool instanced_ = false;
};

}  // namespace platform
