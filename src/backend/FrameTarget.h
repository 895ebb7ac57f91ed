// Where a frame is drawn: an offscreen multisampled framebuffer at the drawable's size,
// resolved into a plain one that the window shows and screenshots read. Without multisampling
// the frame is drawn straight into the window's back buffer: on a software rasterizer, where
// that is chosen, copying a whole frame costs as much as drawing the level, and the back buffer
// is the program's own memory, so the picture is the same whether the window is shown, covered
// or under Xvfb. Such a frame is gone once shown: screenshots ask for it to be kept first.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "backend/Screenshot.h"

namespace backend {

// The multisampling a renderer gets unless one is asked for: 4x on graphics hardware, none on a
// software rasterizer (Mesa's llvmpipe and softpipe, SwiftShader), where it costs a third of the
// frame rate. A dense screen (a phone's, over 1.5 pixels a point) shows its edges fine-grained
// already and gets 2x.
int SamplesForRenderer(std::string_view renderer, std::optional<int> asked, float pixelsPerPoint = 1.0f);

class FrameTarget {
public:
    // [Limit: 0 (off) up to the driver's maximum; clamped to it]
    explicit FrameTarget(int samples);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds the framebuffer to draw the frame into, (re)made at this size when it changed.
    void Begin(glm::ivec2 size);
    // Resolves the samples and copies the frame to the window's framebuffer (drawn there
    // already without multisampling: then it keeps a copy when asked to).
    void Present();
    // The next Present keeps a copy of the frame for Read (needed without multisampling).
    void KeepNext() { keepNext_ = true; }
    // The last presented frame (without multisampling: the last kept one), rows from the top.
    Image Read() const;
    glm::ivec2 Size() const { return size_; }
    int Samples() const { return samples_; }

private:
    void Release();
    void Create(glm::ivec2 size);
    bool Direct() const { return samples_ == 0; }

    int samples_;
    glm::ivec2 size_{0};
    unsigned int drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    unsigned int resolveFbo_ = 0, resolveColor_ = 0;
    bool keepNext_ = false;
    Image kept_;
};

}  // namespace backend
