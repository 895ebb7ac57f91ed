/*
 * Holds a shape and a material that stays shared until this renderer's look changes. The material
 * pointer is never left null here, so InstanceMaterial can dereference it unchecked.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/Scene.h"

namespace platform {

MeshRenderer::MeshRenderer(Primitive shape, MaterialPtr material) : shape_(shape) {
    SharedMaterial(std::move(material));
}

// instanced_ is not copied and starts false, so the copy's first InstanceMaterial call clones the
// material.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), shape_(other.shape_), mesh_(other.mesh_), material_(other.material_) {}

void MeshRenderer::BuiltMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    shape_ = Primitive::Built;
}

void MeshRenderer::SharedMaterial(MaterialPtr material) {
    material_ = material ? std::move(material) : std::make_shared<Material>();
    // Without this reset the next colour change would write into the shared material.
    instanced_ = false;
}

Material& MeshRenderer::InstanceMaterial() {
    if (!instanced_) {
        material_ = std::make_shared<Material>(*material_);
        instanced_ = true;
    }
    return *material_;
}

void MeshRenderer::OnEnable() { GetScene().Track(*this, true); }
void MeshRenderer::OnDisable() { GetScene().Track(*this, false); }

}  // namespace platform
