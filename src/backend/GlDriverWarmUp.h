// Loads the GL driver on a thread of its own while SDL starts its video, which takes as long
// again: with Mesa's software rasterizer the driver pulls in LLVM, most of opening a window. On
// X11 a second display connection asks GLX for its framebuffer configurations, which loads and
// sets up the driver; the window's context, made meanwhile on the main thread, finds it
// loaded. Nothing is drawn through that connection. Does nothing where SDL will not use X11.
#pragma once

#include <memory>

namespace backend {

class GlDriverWarmUp {
public:
    GlDriverWarmUp();
    // Waits for the thread, then closes its connection (the driver stays, held by the window's).
    ~GlDriverWarmUp();
    GlDriverWarmUp(const GlDriverWarmUp&) = delete;
    GlDriverWarmUp& operator=(const GlDriverWarmUp&) = delete;

    // The same, sooner: once the window's context holds the driver.
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
