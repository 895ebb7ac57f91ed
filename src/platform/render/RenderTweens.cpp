/*
 * Builds a colour tween from a getter and a setter that capture a raw pointer, so the renderer
 * must outlive their calls.
 */
#include "platform/render/RenderTweens.h"

#include "platform/SceneObject.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

TweenPtr MaterialColorTo(MeshRenderer& renderer, glm::vec4 color, float duration) {
    MeshRenderer* r = &renderer;
    return ValueTo<glm::vec4>([r] { return r->Color(); }, [r](const glm::vec4& c) { r->Color(c); },
                              color, duration, r, &renderer.Object());
}

}  // namespace platform
