// The volume a camera sees, for leaving out meshes that lie wholly outside it: none of their
// triangles could reach a pixel, so the picture is the same without them.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace backend {

// A sphere around a mesh placed in the world [Units: world].
struct WorldSphere {
    glm::vec3 centre;
    float radius;
};

// The sphere (centre, radius in the mesh's own space) under a model matrix, grown to hold the
// mesh whatever the matrix's scale, rotation or shear.
WorldSphere PlacedSphere(glm::vec3 centre, float radius, const glm::mat4& model);

class ViewFrustum {
public:
    // From the matrix that takes world points to clip space (-w <= x, y, z <= w).
    explicit ViewFrustum(const glm::mat4& viewProj);

    // False only when the sphere (centre, radius in the mesh's own space) placed by the model
    // matrix lies wholly outside; any scale, rotation or shear is allowed.
    bool MayShow(glm::vec3 centre, float radius, const glm::mat4& model) const;

private:
    std::array<glm::vec4, 6> planes_{};  // facing inwards, normals of unit length
};

}  // namespace backend
