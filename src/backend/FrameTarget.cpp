/*
 * Renders a frame into multisampled renderbuffers, resolves them into a plain colour buffer and
 * copies that to the window, or works on framebuffer 0 directly when the sample count is 0. A
 * frame runs from Begin, which rebuilds the buffers on a size change, through the caller's drawing
 * to Present; Read then returns pixels. The GL calls, including those in the constructor and
 * destructor, need the context to be current.
 */
#include "backend/FrameTarget.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "backend/BackendError.h"

namespace backend {

namespace {
constexpr float kDenseScreen = 1.5f;  // [Units: pixels a point]
}  // namespace

// An explicit request is returned as it is, even 0 or one above the driver's limit; the
// FrameTarget constructor does the clamping. The density test is strict: 1.5 pixels a point still
// gets 4 samples, 2.0 gets 2.
int SamplesForRenderer(std::string_view renderer, std::optional<int> asked, float pixelsPerPoint) {
    if (asked) return *asked;
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(soft) != std::string_view::npos) return 0;
    return pixelsPerPoint > kDenseScreen ? 2 : 4;
}

FrameTarget::FrameTarget(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // With a driver maximum of 8, a request for 16 becomes 8; a negative one becomes 0, which
    // selects direct drawing.
    samples_ = std::clamp(samples, 0, static_cast<int>(most));
}

FrameTarget::~FrameTarget() { Release(); }

namespace {

// The bound read framebuffer's pixels, rows from the top, opaque.
Image ReadPixels(glm::ivec2 size) {
    Image image;
    image.size = size;
    image.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u);
    if (image.rgba.empty()) return image;
    // The flip below counts on rows of exactly width * 4 bytes; a pack alignment of 8 would pad
    // odd widths.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL reads from the bottom row up; files start at the top.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4u;
    std::vector<std::uint8_t> swap(row);
    // Stops at the middle: with 5 rows, 0 and 4 then 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.rgba.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // the window is opaque
    return image;
}

}  // namespace

// GL ignores the name 0 when deleting, so this may run before the first Create or twice. Zeroing
// the names also makes drawFbo_ mean the window's framebuffer in direct mode.
void FrameTarget::Release() {
    glDeleteFramebuffers(1, &drawFbo_);
    glDeleteFramebuffers(1, &resolveFbo_);
    glDeleteRenderbuffers(1, &drawColor_);
    glDeleteRenderbuffers(1, &drawDepth_);
    glDeleteRenderbuffers(1, &resolveColor_);
    drawFbo_ = resolveFbo_ = drawColor_ = drawDepth_ = resolveColor_ = 0;
}

void FrameTarget::Create(glm::ivec2 size) {
    Release();
    size_ = size;
    if (Direct()) return;  // the window's own buffers, sized with it
    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &resolveFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);

    glGenRenderbuffers(1, &drawDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    // Depth needs the same sample count as colour, or the framebuffer is incomplete. The resolve
    // side has no depth because only colour is copied.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenRenderbuffers(1, &drawColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw BackendError("the graphics driver cannot draw into an offscreen frame of " + std::to_string(size.x) +
                           "x" + std::to_string(size.y));
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

void FrameTarget::Begin(glm::ivec2 size) {
    // A zero-sized drawable becomes 1x1. As size_ starts at 0, the first Begin therefore always
    // reaches Create.
    size = glm::max(size, glm::ivec2(1));
    if (size != size_) Create(size);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glViewport(0, 0, size_.x, size_.y);
}

void FrameTarget::Present() {
    if (Direct()) {
        if (keepNext_) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            kept_ = ReadPixels(size_);
            keepNext_ = false;
        }
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // This second copy leaves the resolved picture in resolveFbo_, where Read can still fetch it
    // after the window has moved on.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image FrameTarget::Read() const {
    // Empty until a Present has run with keepNext_ set.
    if (Direct()) return kept_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    Image image = ReadPixels(size_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

}  // namespace backend
