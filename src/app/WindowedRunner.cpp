#include "app/WindowedRunner.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "app/DataInspector.h"
#include "app/GameSession.h"
#include "app/bot/Autopilot.h"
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

// Any touch of the player's (a drag, a key, a click) takes the game back from the autopilot.
void PlayOrHandBack(GameSession& session, std::optional<bot::Autopilot>& autopilot) {
    const platform::InputSource& input = session.Input();
    const bool touched = input.Stick() != glm::vec2(0.0f) || input.Held(platform::HeldInput::PrimaryPointer) ||
                         input.Held(platform::HeldInput::SecondaryPointer) || input.Held(platform::HeldInput::Space);
    if (!touched) {
        autopilot->BeforeFrame();
        return;
    }
    autopilot.reset();
    platform::DebugLog().Write("BOT", "the player took the stick back");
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
    std::optional<bot::Autopilot> autopilot;
    if (options.bot) autopilot.emplace(session);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (window.PollEvents()) {
        if (autopilot) PlayOrHandBack(session, autopilot);
        const auto now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), kShortestFrame, kLongestFrame);
        last = now;
        engine.Frame(dt);
    }
    session.Commit();
    return 0;
}

}  // namespace app
