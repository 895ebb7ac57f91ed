// Draws the 3D view of a scene through a camera: every active mesh renderer with its material
// colour under one warm sun and a sky light, characters posed by the CharacterAnimator, soft
// blob shadows under characters and small objects, outlines, particle effects and
// sprites (pictures of the atlas).
// Needs a current OpenGL 3.3 context for its whole life.
#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace platform {
class Camera;
class Scene;
}  // namespace platform

namespace backend {

class ArtAtlas;
class CharacterAnimator;

struct SceneLook {
    glm::vec3 background{0.30f, 0.36f, 0.44f};      // where no geometry is (beyond the level), RGB
    glm::vec3 sky{0.56f, 0.74f, 0.88f};             // the haze far things fade into, RGB
    glm::vec3 sunDirection{0.4f, -1.0f, 0.5f};      // where the light travels (normalised on use)
    float shadowOpacity = 0.35f;                    // [Limit: 0 to 1]
    float shadowFadeHeight = 4.0f;                  // gone at this height above the ground [Units: m]
    float fogStart = 60.0f;                         // [Units: m] [Limit: >= 0]
    float fogEnd = 170.0f;                          // [Units: m] [Limit: > fogStart]
    float smallObjectSize = 1.5f;                   // objects up to this size get a shadow [Units: m]
};

// What a frame drew: only what lies in the view counts.
struct SceneDrawStats {
    int meshes = 0;
    int shadows = 0;
    int particles = 0;
    int draws = 0;      // draw calls, outlines included
    int triangles = 0;  // what those calls sent to the driver
};

class SceneRenderer {
public:
    // Sprites take their pictures from `art` (none: every sprite is the magenta checker).
    explicit SceneRenderer(const ArtAtlas* art = nullptr, SceneLook look = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the bound framebuffer's viewport to the background, then draws the scene; no camera
    // draws only the background.
    SceneDrawStats Draw(const platform::Scene& scene, const platform::Camera* camera, glm::ivec2 viewport,
                        const CharacterAnimator& animator);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
