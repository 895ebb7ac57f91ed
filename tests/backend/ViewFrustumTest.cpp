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

// What the haze and the view leave out rests on the placed sphere holding the whole mesh.
TEST(ViewFrustum, PlacedSphereHoldsTheMeshUnderAnyMatrix) {
    glm::mat4 shear(1.0f);
    shear[0] = glm::vec4(0.0f, 0.0f, 3.0f, 0.0f);
    shear[1] = glm::vec4(0.0f, 0.0f, 3.0f, 0.0f);
    const glm::mat4 turned = glm::rotate(At({5, -2, 7}, {4.0f, 0.5f, 1.0f}), 0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    struct Case {
        const char* what;
        glm::mat4 model;
    };
    const Case cases[] = {
        {"moved", At({3, 4, 5})},
        {"scaled unevenly", At({0, 0, 0}, {10.0f, 0.1f, 2.0f})},
        {"turned and scaled", turned},
        {"sheared", shear},
    };
    // A box from (-1, 0, -2) to (3, 2, 0): its centre (1, 1, -1), half-diagonal 3.
    const glm::vec3 centre(1.0f, 1.0f, -1.0f);
    for (const Case& c : cases) {
        const backend::WorldSphere sphere = backend::PlacedSphere(centre, 3.0f, c.model);
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 local((corner & 1) ? 3.0f : -1.0f, (corner & 2) ? 2.0f : 0.0f, (corner & 4) ? 0.0f : -2.0f);
            const glm::vec3 world(c.model * glm::vec4(local, 1.0f));
            EXPECT_LE(glm::distance(world, sphere.centre), sphere.radius * 1.0001f) << c.what << ", corner " << corner;
        }
    }
}
