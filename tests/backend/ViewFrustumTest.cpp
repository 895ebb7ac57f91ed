// Meshes wholly outside the view are left out; anything that could show a pixel is kept.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "backend/ViewFrustum.h"

namespace {

glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), p), scale);
}

}  // namespace

TEST(ViewFrustum, LeavesOutOnlyWhatLiesWhollyOutsideTheView) {
    // Looking along +Z from the origin, 90 degrees up and down, square, 0.1 to 100 m.
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    const backend::ViewFrustum frustum(glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) * view);
    // A shear that lays the sphere's x and y both along z, reaching 4.24 m from its centre:
    // the longest column alone (3 m) would put it all beyond the far plane.
    glm::mat4 shear = At({0, 0, 103.5f});
    shear[0] = glm::vec4(0.0f, 0.0f, 3.0f, 0.0f);
    shear[1] = glm::vec4(0.0f, 0.0f, 3.0f, 0.0f);
    shear[2] = glm::vec4(0.1f, 0.0f, 0.0f, 0.0f);
    struct Case {
        const char* what;
        glm::mat4 model;
        bool shows;
    };
    const Case cases[] = {
        {"ahead", At({0, 0, 10}), true},
        {"behind", At({0, 0, -10}), false},
        {"beyond the far plane", At({0, 0, 102}), false},
        {"straddling the far plane", At({0, 0, 100.5f}), true},
        {"off to the right", At({13, 0, 10}), false},
        {"its edge just inside the right side", At({10.6f, 0, 10}), true},
        {"off to the left", At({-13, 0, 10}), false},
        {"above", At({0, 13, 10}), false},
        {"below", At({0, -13, 10}), false},
        {"a small thing above, scaled up into view", At({0, 13, 10}, glm::vec3(8.0f)), true},
        {"a big thing scaled down out of view", At({0, 13, 10}, glm::vec3(0.1f)), false},
        {"sheared into view across the far plane", shear, true},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.MayShow(glm::vec3(0.0f), 1.0f, c.model), c.shows) << c.what;
}
