#include "backend/ViewFrustum.h"

#include <algorithm>
#include <cmath>

namespace backend {

WorldSphere PlacedSphere(glm::vec3 centre, float radius, const glm::mat4& model) {
    // The Frobenius norm bounds how far the matrix can stretch any direction, shear included.
    const float stretch = std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) +
                                    glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                                    glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    return {glm::vec3(model * glm::vec4(centre, 1.0f)), radius * stretch};
}

ViewFrustum::ViewFrustum(const glm::mat4& viewProj) {
    // Each bound of the clip volume is a sum or difference of the matrix's rows.
    const glm::mat4 rows = glm::transpose(viewProj);
    for (int i = 0; i < 3; ++i) {
        planes_[static_cast<std::size_t>(2 * i)] = rows[3] + rows[i];
        planes_[static_cast<std::size_t>(2 * i + 1)] = rows[3] - rows[i];
    }
    for (glm::vec4& p : planes_) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
}

bool ViewFrustum::MayShow(glm::vec3 centre, float radius, const glm::mat4& model) const {
    const WorldSphere sphere = PlacedSphere(centre, radius, model);
    return std::none_of(planes_.begin(), planes_.end(), [&](const glm::vec4& p) {
        return glm::dot(glm::vec3(p), sphere.centre) + p.w < -sphere.radius;
    });
}

}  // namespace backend
