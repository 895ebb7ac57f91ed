#include "app/WindowedRunner.h"

#include <algorithm>
#include <chrono>

#include "app/DataInspector.h"
#include "app/GameSession.h"
#include "backend/DesktopBackend.h"
#include "backend/SdlAudio.h"
#include "framework/CameraInstaller.h"
#include "platform/Log.h"

namespace app {

namespace {

constexpr float kLongestFrame = 0.1f;    // a stall (a dragged window) is not a leap [Units: s]
constexpr float kShortestFrame = 0.001f;  // [Units: s]

// The cameras keep the design's horizontal view on any window shape.
void RefitCameras(platform::Engine& engine) {
    for (Corvane::CameraInstaller* c : engine.GetScene().FindComponents<Corvane::CameraInstaller>())
        if (c->scaleFOV) c->Resize();
}

}  // namespace

int RunWindowed(GameSession& session, const WindowedOptions& options) {
    backend::BackendOptions b;
    b.windowSize = options.windowSize;
    b.fullscreen = options.fullscreen;
    b.showFrameTimes = options.showFrameTimes;
    b.vsync = !options.screenshot;
    b.dataDir = options.dataDir;
    b.msaaSamples = options.msaaSamples;
    platform::Engine& engine = session.GetEngine();
    backend::DesktopBackend window(engine, b);
    const backend::SdlAudio sound(session.Audio());  // after the window: no window, no sound
    window.Inspector(InspectGameRecords);
    window.Resized.Subscribe([&engine](glm::ivec2) { RefitCameras(engine); });
    RefitCameras(engine);

    if (options.screenshot) {
        for (int i = 0; i < std::max(options.frames, 1) && window.PollEvents(); ++i) session.Frame();
        window.SaveScreenshot(*options.screenshot);
        platform::DebugLog().Write("RENDER", "screenshot written to " + options.screenshot->string());
        session.Commit();
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (window.PollEvents()) {
        const auto now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), kShortestFrame, kLongestFrame);
        last = now;
        engine.Frame(dt);
    }
    session.Commit();
    return 0;
}

}  // namespace app
