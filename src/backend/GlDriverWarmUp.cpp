#include "backend/GlDriverWarmUp.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#include <X11/Xlib.h>
#include <epoxy/glx.h>

#include <string_view>
#include <thread>
#endif

namespace backend {

#ifdef __EMSCRIPTEN__
struct GlDriverWarmUp::Impl {};  // the browser's WebGL is there already

GlDriverWarmUp::GlDriverWarmUp() = default;
GlDriverWarmUp::~GlDriverWarmUp() = default;
void GlDriverWarmUp::Finish() {}
#else

namespace {

// As SdlSession picks the driver: X11 unless another is asked for or a Wayland session runs.
bool SdlWillUseX11() {
    if (!SDL_getenv("DISPLAY")) return false;
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER")) return std::string_view(asked) == "x11";
    return !SDL_getenv("WAYLAND_DISPLAY");
}

}  // namespace

struct GlDriverWarmUp::Impl {
    Display* display = nullptr;
    std::thread loading;

    void Load() {
        display = XOpenDisplay(nullptr);
        if (!display) return;
        int count = 0;
        if (GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), nullptr, &count)) XFree(configs);
    }

    void Finish() {
        if (loading.joinable()) loading.join();
        if (display) XCloseDisplay(display);
        display = nullptr;
    }
};

GlDriverWarmUp::GlDriverWarmUp() : impl_(std::make_unique<Impl>()) {
    if (!SdlWillUseX11()) return;
    // Two threads speak Xlib at once (this one and SDL's); libX11 1.8 does this from its
    // constructor already, and a second call changes nothing.
    if (!XInitThreads()) return;
    impl_->loading = std::thread([impl = impl_.get()] { impl->Load(); });
}

GlDriverWarmUp::~GlDriverWarmUp() { impl_->Finish(); }

void GlDriverWarmUp::Finish() { impl_->Finish(); }

#endif

}  // namespace backend
