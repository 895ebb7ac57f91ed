#include "backend/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/ArtAtlas.h"
#include "backend/CharacterAnimator.h"
#include "backend/GlProgram.h"
#include "backend/PrimitiveMeshes.h"
#include "backend/SceneLists.h"
#include "backend/ViewFrustum.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Sprite.h"

namespace backend {

namespace {

using platform::Primitive;

// The programs share these sources, told apart by defines: lit (meshes) or plain (outlines,
// particles, shadows, sprites), and with or without the haze (FOG). A software rasterizer runs
// every branch of a shader for every pixel, so the meshes, most of the pixels, get a program with
// no branch of the others, and those wholly nearer than the haze's start one without it.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
#ifdef LIT
uniform mat3 uNormalMatrix;
uniform vec3 uToSun;
out vec2 vLight;  // the front face's, the back face's
float Light(vec3 n) {
    float sun = max(dot(n, uToSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    return 0.40 + 0.22 * sky + 0.55 * sun;
}
#else
out vec3 vLocal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
#ifdef LIT
    // Lit at the vertices: a faceted mesh's three share their face's normal, so this is the
    // light every pixel of the triangle would have got.
    vec3 n = normalize(uNormalMatrix * aNormal);
    vLight = vec2(Light(n), Light(-n));
#else
    vLocal = aPosition;
#endif
    gl_Position = uViewProj * world;
}
)";

// Plain modes: 1 flat colour, 2 blob shadow (on a plane primitive), 3 disc (on a quad). Sprites
// (pictures from the atlas on a quad) have a program of their own, so no other pixel samples.
const char* const kFragmentShader = R"(
precision mediump float;
in vec3 vWorld;
uniform vec4 uColor;  // lit: the flash already mixed in
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;
#ifdef LIT
in vec2 vLight;
#elif defined(SPRITE)
in vec3 vLocal;
uniform vec4 uUvRect;  // the picture in the atlas: min, max; empty for a name without art
uniform sampler2D uArt;
#else
in vec3 vLocal;
uniform int uMode;
#endif
layout(location = 0) out vec4 outColor;
void main() {
    vec4 color = uColor;
#ifdef LIT
    color.rgb *= gl_FrontFacing ? vLight.x : vLight.y;
#elif defined(SPRITE)
    vec2 at = vec2(vLocal.x + 0.5, 0.5 - vLocal.y);
    if (uUvRect.z > uUvRect.x) {
        color *= texture(uArt, mix(uUvRect.xy, uUvRect.zw, at));
    } else {  // a magenta checker: nobody takes it for art
        vec2 cell = floor(at * 4.0);
        color.rgb = mod(cell.x + cell.y, 2.0) < 0.5 ? vec3(1.0, 0.0, 1.0) : vec3(0.0);
    }
    if (color.a < 0.02) discard;
#else
    if (uMode == 2) {
        color.a *= 1.0 - smoothstep(0.2, 1.0, length(vLocal.xz) / 5.0);
    } else if (uMode == 3) {
        color.a *= 1.0 - smoothstep(0.85, 1.0, length(vLocal.xy) / 0.5);
    }
#endif
#ifdef FOG
    float fog = clamp((distance(vWorld, uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    color.rgb = mix(color.rgb, uFogColor, fog * 0.6);
#endif
    outColor = color;
}
)";

enum Mode { kLit = 0, kFlat = 1, kShadow = 2, kDisc = 3, kSprite = 4 };

// One of the two programs and where its uniforms are (-1 for those it has not).
struct ShadeProgram {
    GlProgram program;
    int uModel, uViewProj, uNormalMatrix, uToSun, uColor, uMode, uCamera, uFogColor, uFog, uUvRect, uArt;

    explicit ShadeProgram(const std::string& defines)
        : program(defines + kVertexShader, defines + kFragmentShader),
          uModel(program.Uniform("uModel")),
          uViewProj(program.Uniform("uViewProj")),
          uNormalMatrix(program.Uniform("uNormalMatrix")),
          uToSun(program.Uniform("uToSun")),
          uColor(program.Uniform("uColor")),
          uMode(program.Uniform("uMode")),
          uCamera(program.Uniform("uCamera")),
          uFogColor(program.Uniform("uFogColor")),
          uFog(program.Uniform("uFog")),
          uUvRect(program.Uniform("uUvRect")),
          uArt(program.Uniform("uArt")) {}
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei count = 0;
    glm::vec3 extent{1.0f};  // the size of its bounds [Units: local]
    float top = 0.5f;        // local height of its top, where a limb hangs from
    glm::vec3 centre{0.0f};  // a sphere around it all, for leaving out what the view misses [Units: local]
    float radius = 1.0f;

    void Upload(const MeshData& data) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glBindVertexArray(0);
        count = static_cast<GLsizei>(data.indices.size());
        if (data.vertices.empty()) return;
        glm::vec3 lo(data.vertices.front().position), hi(lo);
        for (const Vertex& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        extent = hi - lo;
        top = hi.y;
        centre = 0.5f * (lo + hi);
        radius = 0.5f * glm::length(extent);
    }
    void Release() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
};

struct DrawItem {
    const GpuMesh* mesh;
    glm::mat4 model;
    glm::vec4 color;
    Mode mode;
    float flash;
    float depth;  // along the view, for sorting see-through things back to front
    bool fogged;  // some of it lies beyond the haze's start
    glm::vec4 uv{0.0f};  // a sprite's picture in the atlas (min, max); empty: the checker
};

// The order is also the index into Impl::primitives, and the queueing code uses 0 (cube), 4
// (plane) and 5 (quad) directly, so reordering the list would draw wrong shapes.
constexpr std::array<Primitive, 6> kPrimitives = {Primitive::Cube, Primitive::Sphere, Primitive::Capsule,
                                                  Primitive::Cylinder, Primitive::Plane, Primitive::Quad};

// The scale along each local axis, with rotation dropping out. Mirroring is lost, as lengths are
// positive.
glm::vec3 ColumnLengths(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Effects by name: a colour, how many bits fly and how far. Unknown names get a pale sparkle.
struct EffectLook {
    glm::vec3 color;
    int count;
    float reach;  // [Units: m]
};

// Matches parts of the name, case-sensitive, and the first match wins: "coin_hit" looks like a
// hit, not like money.
EffectLook LookOf(const std::string& name) {
    if (name.find("hit") != std::string::npos || name.find("blood") != std::string::npos)
        return {{1.0f, 0.35f, 0.2f}, 14, 1.2f};
    if (name.find("smoke") != std::string::npos || name.find("dust") != std::string::npos)
        return {{0.75f, 0.75f, 0.75f}, 10, 0.9f};
    if (name.find("money") != std::string::npos || name.find("coin") != std::string::npos)
        return {{0.35f, 0.85f, 0.35f}, 12, 1.4f};
    if (name.find("glow") != std::string::npos || name.find("unlock") != std::string::npos)
        return {{1.0f, 0.9f, 0.35f}, 16, 1.0f};
    return {{1.0f, 1.0f, 0.85f}, 12, 1.0f};
}

}  // namespace

struct SceneRenderer::Impl {
    SceneLook look;
    ShadeProgram lit{"#define LIT\n"};
    ShadeProgram litFogged{"#define LIT\n#define FOG\n"};
    ShadeProgram plain{"#define FOG\n"};
    ShadeProgram sprite{"#define SPRITE\n#define FOG\n"};
    const ArtAtlas* art;
    const ShadeProgram* current = nullptr;  // what the draws so far left bound, this frame
    GLuint boundVao = 0;
    int plainMode = -1;
    // The colour last given to a program: neighbours in the queue often share one, and on the page
    // every GL call is a trip through JavaScript.
    const ShadeProgram* coloured = nullptr;
    glm::vec4 lastColor{-1.0f};
    std::array<GpuMesh, kPrimitives.size()> primitives;
    // Spheres ([0]) and capsules ([1]) with kCoarseRoundSegments around, for small on screen.
    std::array<std::array<GpuMesh, kCoarseRoundSegments.size()>, 2> coarse;
    struct Built {
        std::weak_ptr<const platform::Mesh> source;
        GpuMesh gpu;
    };
    std::unordered_map<const platform::Mesh*, Built> built;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> blended;
    std::vector<DrawItem> outlines;
    glm::mat4 viewProj{1.0f};
    ViewFrustum frustum{glm::mat4(1.0f)};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraForward{0.0f, 0.0f, 1.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    float worldPerPixel = 0.01f;  // at one metre in front of the camera
    bool orthographic = false;
    SceneDrawStats stats;

    Impl(const ArtAtlas* a, SceneLook l) : look(l), art(a) {
        for (std::size_t i = 0; i < kPrimitives.size(); ++i) primitives[i].Upload(PrimitiveMesh(kPrimitives[i]));
        for (std::size_t i = 0; i < kCoarseRoundSegments.size(); ++i) {
            coarse[0][i].Upload(RoundMesh(Primitive::Sphere, kCoarseRoundSegments[i]));
            coarse[1][i].Upload(RoundMesh(Primitive::Capsule, kCoarseRoundSegments[i]));
        }
    }

    ~Impl() {
        for (GpuMesh& m : primitives) m.Release();
        for (auto& level : coarse)
            for (GpuMesh& m : level) m.Release();
        for (auto& [key, b] : built) b.gpu.Release();
    }

    // Gives null only for a built shape without a mesh. A content mesh is uploaded on first use
    // and not again, so its vertices count as fixed from then on.
    const GpuMesh* MeshOf(const platform::MeshRenderer& r) {
        if (r.Shape() != Primitive::Built) {
            // Every shape other than Built must be listed in kPrimitives; the search result is
            // used as an index without a check.
            const auto at = std::find(kPrimitives.begin(), kPrimitives.end(), r.Shape());
            return &primitives[static_cast<std::size_t>(at - kPrimitives.begin())];
        }
        const platform::MeshPtr& mesh = r.BuiltMesh();
        if (!mesh) return nullptr;
        auto it = built.find(mesh.get());
        // Once the old mesh is gone, lock gives null, which differs from the new mesh even though
        // the key is the same.
        if (it != built.end() && it->second.source.lock() != mesh) {  // an old mesh's address reused
            it->second.gpu.Release();
            built.erase(it);
            it = built.end();
        }
        if (it == built.end()) {
            Built b{mesh, {}};
            b.gpu.Upload(BuiltMeshData(*mesh));
            it = built.emplace(mesh.get(), b).first;
        }
        return &it->second.gpu;
    }

    // Releases only meshes whose last owner is gone; one that is merely hidden stays uploaded.
    void ForgetExpiredMeshes() {
        for (auto it = built.begin(); it != built.end();) {
            if (it->second.source.expired()) {
                it->second.gpu.Release();
                it = built.erase(it);
            } else {
                ++it;
            }
        }
    }

    // What lies wholly outside the view is left out: the picture is the same without it.
    bool InView(const GpuMesh& mesh, const glm::mat4& model) const { return frustum.MayShow(mesh.centre, mesh.radius, model); }

    // The haze starts at fogStart: nearer than that it adds nothing, so a mesh wholly nearer is
    // drawn without working it out.
    bool Fogged(const GpuMesh& mesh, const glm::mat4& model) const {
        const WorldSphere sphere = PlacedSphere(mesh.centre, mesh.radius, model);
        return glm::distance(sphere.centre, cameraPosition) + sphere.radius > look.fogStart;
    }

    // The distance along the view axis of the model's origin, not the straight-line distance: from
    // a camera at zero looking along +Z, a thing at (3, 0, 10) has depth 10, not 10.4.
    float DepthOf(const glm::mat4& model) const { return glm::dot(glm::vec3(model[3]) - cameraPosition, cameraForward); }
    // In perspective a pixel covers more world the farther away it is. The floor of 0.01 keeps the
    // result positive for things at or behind the camera.
    float WorldPerPixelAt(float depth) const { return orthographic ? worldPerPixel : worldPerPixel * std::max(depth, 0.01f); }

    // Most of a frame's triangles are spheres and capsules: one small on screen is drawn with
    // fewer segments, as many as keep its outline within half a pixel of the round one. Bounds,
    // shadows and outline widths still come from the full mesh (the coarse ones share its box).
    const GpuMesh* ForScreen(const GpuMesh* mesh, const glm::mat4& model) const {
        const int shape = mesh == &primitives[1] ? 0 : mesh == &primitives[2] ? 1 : -1;
        if (shape < 0) return mesh;
        // A capsule's caps are 0.5 tall, like a sphere's halves: both are ellipsoids of
        // semi-axes half the scale, round about Y by the larger of x and z.
        const glm::vec3 scale = ColumnLengths(model);
        const float largest = std::max({scale.x, scale.y, scale.z});
        const float pixel = WorldPerPixelAt(DepthOf(model) - mesh->radius * largest);  // at its nearest
        const int segments = RoundSegmentsFor(0.5f * std::max(scale.x, scale.z) / pixel, 0.5f * largest / pixel);
        for (std::size_t i = 0; i < kCoarseRoundSegments.size(); ++i)
            if (kCoarseRoundSegments[i] == segments) return &coarse[static_cast<std::size_t>(shape)][i];
        return mesh;
    }

    // True when queued (in view and not see-through to nothing).
    bool Queue(const GpuMesh* mesh, const glm::mat4& model, glm::vec4 color, Mode mode, float flash = 0.0f,
               glm::vec4 uv = glm::vec4(0.0f)) {
        if (!mesh || mesh->count == 0 || color.a <= 0.0f || !InView(*mesh, model)) return false;
        const DrawItem item{ForScreen(mesh, model), model, color, mode, flash, DepthOf(model), Fogged(*mesh, model), uv};
        (color.a >= 0.999f && mode <= kFlat ? opaque : blended).push_back(item);
        return true;
    }

    void SetCamera(const platform::Camera& camera, glm::ivec2 viewport) {
        const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
        viewProj = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
        frustum = ViewFrustum(viewProj);
        cameraPosition = camera.Node().Position();
        cameraForward = camera.Node().Forward();
        cameraRight = camera.Node().Right();
        cameraUp = camera.Node().Up();
        orthographic = camera.Orthographic();
        const float height = static_cast<float>(std::max(viewport.y, 1));
        worldPerPixel = orthographic ? 2.0f * camera.OrthographicSize() / height
                                     : 2.0f * std::tan(glm::radians(camera.FieldOfView()) * 0.5f) / height;
    }

    // A mesh's world matrix, with its character's pose when it belongs to one.
    glm::mat4 ModelOf(const platform::MeshRenderer& r, const GpuMesh& mesh, const CharacterAnimator& animator,
                      float& flash) const {
        // The caller must set flash to zero first, since it is written only for a mesh whose
        // character has a motion.
        const glm::mat4 world = r.Node().LocalToWorld();
        const auto* controller = r.Object().GetComponentInParent<platform::AnimationController>();
        const CharacterMotion* motion = controller ? animator.MotionOf(*controller) : nullptr;
        if (!motion) return world;
        const glm::mat4 root = controller->Node().LocalToWorld();
        // The mesh's place relative to the character's root. Classifying and posing happen in that
        // space, so they do not depend on where the character stands or faces.
        const glm::mat4 inRoot = glm::inverse(root) * world;
        const glm::vec3 centre(inRoot[3]);
        // The middle of the mesh's top in root space, so a limb can swing from its upper end
        // rather than about its centre.
        const glm::vec3 pivot(inRoot * glm::vec4(0.0f, mesh.top, 0.0f, 1.0f));
        flash = animator.HitFlash(*motion);
        // Read from right to left: into root space, pose, back to the world. A pose that changes
        // nothing gives back the plain world matrix.
        return root * animator.Pose(*motion, animator.Classify(*motion, centre), pivot) * inRoot;
    }

    void QueueMeshes(const platform::Scene& scene, const CharacterAnimator& animator) {
        ForEachListed<platform::MeshRenderer>(scene, [&](const platform::MeshRenderer& r) {
            const GpuMesh* mesh = MeshOf(r);
            if (!mesh) return;
            float flash = 0.0f;
            const glm::mat4 model = ModelOf(r, *mesh, animator, flash);
            if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;  // scaled to nothing
            if (Queue(mesh, model, r.Color(), kLit, flash)) ++stats.meshes;
            QueueSmallObjectShadow(r, *mesh, model);
        });
        ForEachListed<platform::AnimationController>(scene, [&](const platform::AnimationController& c) {
            if (!animator.MotionOf(c)) return;
            const glm::vec3 s = c.Node().LossyScale();
            QueueShadow(c.Node().Position(), 0.7f * std::max(std::abs(s.x), std::abs(s.z)), 0.0f);
        });
    }

    void QueueShadow(glm::vec3 at, float radius, float height) {
        const float fade = 1.0f - std::clamp(height / look.shadowFadeHeight, 0.0f, 1.0f);
        if (fade <= 0.0f || radius <= 0.0f) return;
        // The plane primitive is 10 m across: scale it to the shadow's diameter.
        const float k = 2.0f * radius / 10.0f;
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {at.x, 0.02f, at.z}), {k, 1.0f, k});
        if (Queue(&primitives[4], model, {0.0f, 0.0f, 0.05f, look.shadowOpacity * fade}, kShadow)) ++stats.shadows;
    }

    // Loot, items and props: small objects that are not part of a character or of a bigger mesh.
    void QueueSmallObjectShadow(const platform::MeshRenderer& r, const GpuMesh& mesh, const glm::mat4& model) {
        if (r.Object().GetComponentInParent<platform::AnimationController>()) return;
        // The search starts at the parent, so the object's own renderer cannot count as the bigger
        // mesh.
        if (const platform::SceneObject* parent = r.Object().Parent())
            if (parent->GetComponentInParent<platform::MeshRenderer>()) return;
        const glm::vec3 size = mesh.extent * ColumnLengths(model);
        if (std::max({size.x, size.y, size.z}) > look.smallObjectSize) return;
        const glm::vec3 at(model[3]);
        // The height is that of the underside, taking the origin as the middle: a 0.4 m cube at y
        // = 1.2 is 1.0 above the ground and gets a radius of 0.24.
        QueueShadow(at, 0.6f * std::max(size.x, size.z), at.y - 0.5f * size.y);
    }

    void QueueOutlines(const platform::Scene& scene, const CharacterAnimator& animator) {
        ForEachListed<platform::Outline>(scene, [&](const platform::Outline& o) {
            if (o.Width() <= 0.0f) return;
            for (const platform::MeshRenderer* r : o.Object().GetComponentsInChildren<platform::MeshRenderer>()) {
                const GpuMesh* mesh = r->Enabled() ? MeshOf(*r) : nullptr;
                if (!mesh) continue;
                float flash = 0.0f;
                const glm::mat4 model = ModelOf(*r, *mesh, animator, flash);
                // Grown about its centre by the width on each side: a shell whose back faces
                // show around the object's silhouette.
                const float grow = o.Width() * WorldPerPixelAt(DepthOf(model));
                const glm::vec3 size = mesh->extent * ColumnLengths(model);
                glm::vec3 k(1.0f);
                for (int i = 0; i < 3; ++i)
                    if (size[i] > 1e-4f) k[i] = 1.0f + 2.0f * grow / size[i];
                const glm::mat4 shell = glm::scale(model, k);
                if (InView(*mesh, shell)) outlines.push_back({ForScreen(mesh, shell), shell, o.Color(), kFlat, 0.0f, 0.0f, true});
            }
        });
    }

    void QueueParticles(const platform::Scene& scene) {
        ForEachListed<platform::ParticleEffect>(scene, [&](const platform::ParticleEffect& e) {
            if (!e.IsPlaying()) return;
            const EffectLook fx = LookOf(e.Effect());
            const float length = e.Duration() > 0.0f ? e.Duration() : 1.0f;
            const float u = e.Looping() ? std::fmod(e.Time(), length) / length : std::clamp(e.Time() / length, 0.0f, 1.0f);
            const glm::vec3 origin = e.Node().Position();
            for (int i = 0; i < fx.count; ++i) {
                // Spread over a half sphere by the golden angle, each bit a little out of step.
                const float k = (static_cast<float>(i) + 0.5f) / static_cast<float>(fx.count);
                const float around = static_cast<float>(i) * 2.39996f;
                const float up = 0.3f + 0.7f * k;
                const glm::vec3 dir{std::cos(around) * std::sqrt(1.0f - up * up), up, std::sin(around) * std::sqrt(1.0f - up * up)};
                const float t = std::fmod(u + 0.37f * k, 1.0f);
                const glm::vec3 at = origin + dir * fx.reach * t - glm::vec3(0.0f, 0.8f * t * t, 0.0f);
                const float size = 0.16f * (1.0f - 0.6f * t);
                const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size));
                if (Queue(&primitives[0], model, {fx.color, 1.0f - t}, kFlat)) ++stats.particles;
            }
        });
    }

    void QueueSprites(const platform::Scene& scene) {
        ForEachListed<platform::Sprite>(scene, [&](const platform::Sprite& s) {
            glm::mat4 model = s.Node().LocalToWorld();
            if (s.FacesCamera()) {
                const glm::vec3 scale = s.Node().LossyScale();
                model = glm::mat4(glm::vec4(cameraRight * scale.x, 0.0f), glm::vec4(cameraUp * scale.y, 0.0f),
                                  glm::vec4(cameraForward, 0.0f), model[3]);
            }
            model = glm::scale(model, {s.Size(), 1.0f});
            glm::vec4 c = s.Color();
            c.a = std::min(c.a, 0.998f);  // drawn with the see-through things: its edge is soft
            const ArtPicture* picture = art ? art->Find(s.Picture().id) : nullptr;
            const glm::vec4 uv = picture ? glm::vec4(picture->uvMin, picture->uvMax) : glm::vec4(0.0f);
            Queue(&primitives[5], model, c, kSprite, 0.0f, uv);
        });
    }

    void Submit(const DrawItem& d) {
        const ShadeProgram& p = d.mode == kSprite ? sprite : d.mode != kLit ? plain : d.fogged ? litFogged : lit;
        if (&p != current) {
            p.program.Use();
            current = &p;
        }
        glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(d.model));
        glm::vec4 color = d.color;
        if (d.mode == kLit) {
            const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
            glUniformMatrix3fv(p.uNormalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
            color = glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), d.flash), color.a);
        } else if (d.mode == kSprite) {
            glUniform4fv(p.uUvRect, 1, glm::value_ptr(d.uv));
        } else if (d.mode != plainMode) {
            glUniform1i(p.uMode, d.mode);
            plainMode = d.mode;
        }
        if (&p != coloured || color != lastColor) {
            glUniform4fv(p.uColor, 1, glm::value_ptr(color));
            coloured = &p;
            lastColor = color;
        }
        if (d.mesh->vao != boundVao) {
            glBindVertexArray(d.mesh->vao);
            boundVao = d.mesh->vao;
        }
        glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_INT, nullptr);
        ++stats.draws;
        stats.triangles += d.mesh->count / 3;
    }

    // The frame's camera and light, once per program.
    void SetFrameUniforms(const ShadeProgram& p) const {
        p.program.Use();
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        const glm::vec3 toSun = -glm::normalize(look.sunDirection);
        glUniform3fv(p.uToSun, 1, glm::value_ptr(toSun));
        glUniform3fv(p.uCamera, 1, glm::value_ptr(cameraPosition));
        glUniform3fv(p.uFogColor, 1, glm::value_ptr(look.sky));
        glUniform2f(p.uFog, look.fogStart, look.fogEnd);
    }

    void SubmitAll() {
        SetFrameUniforms(sprite);
        glUniform1i(sprite.uArt, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, art ? art->Texture() : 0);
        SetFrameUniforms(plain);
        SetFrameUniforms(litFogged);
        SetFrameUniforms(lit);
        current = &lit;
        boundVao = 0;
        plainMode = -1;
        coloured = nullptr;
        glBindVertexArray(0);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);  // the game's winding (see PrimitiveMeshes.h)
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const DrawItem& d : opaque) Submit(d);

        glCullFace(GL_FRONT);
        for (const DrawItem& d : outlines) Submit(d);

        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        std::stable_sort(blended.begin(), blended.end(), [](const DrawItem& a, const DrawItem& b) {
            if ((a.mode == kShadow) != (b.mode == kShadow)) return a.mode == kShadow;  // shadows lie under all
            return a.depth > b.depth;
        });
        for (const DrawItem& d : blended) Submit(d);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glBindVertexArray(0);
    }
};

SceneRenderer::SceneRenderer(const ArtAtlas* art, SceneLook look) : impl_(std::make_unique<Impl>(art, look)) {}

// Defined here, where Impl is complete, because the unique_ptr must be able to delete it.
SceneRenderer::~SceneRenderer() = default;

SceneDrawStats SceneRenderer::Draw(const platform::Scene& scene, const platform::Camera* camera,
                                   glm::ivec2 viewport, const CharacterAnimator& animator) {
    Impl& d = *impl_;
    d.stats = {};
    glViewport(0, 0, viewport.x, viewport.y);
    glClearColor(d.look.background.r, d.look.background.g, d.look.background.b, 1.0f);
    // glClear leaves the depth buffer untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the frame is just the background colour, and the counts stay zero.
    if (!camera) return d.stats;
    d.SetCamera(*camera, viewport);
    d.opaque.clear();
    d.blended.clear();
    d.outlines.clear();
    d.QueueMeshes(scene, animator);
    d.QueueOutlines(scene, animator);
    d.QueueParticles(scene);
    d.QueueSprites(scene);
    d.SubmitAll();
    d.ForgetExpiredMeshes();
    return d.stats;
}

}  // namespace backend
