#include "app/WindowedRunner.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "app/AutomationProtocol.h"
#include "app/DataInspector.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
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

// A problem with saving stays on screen while it lasts; news that progress was written back
// after the data dir went away, for a while.
std::function<std::string()> SavingNotice(const platform::PreferencesStore& store) {
    static constexpr auto kNewsShown = std::chrono::seconds(10);
    return [&store, shown = std::string(), since = std::chrono::steady_clock::time_point()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (store.Notice() != shown) {
            shown = store.Notice();
            since = now;
        }
        return !store.Saving() || now - since < kNewsShown ? shown : std::string();
    };
}

// Closing the window while progress cannot be saved says so, and the exit code tells.
int Finish(GameSession& session) {
    if (session.FinishSaving()) return 0;
    const std::string message = NotSavedMessage(session.Preferences().Notice());
    std::cerr << message << '\n';
    platform::DebugLog().Write("PREFS", message);
    return kProgressNotSaved;
}

}  // namespace

int RunWindowed(const SessionOptions& sessionOptions, const WindowedOptions& options) {
    backend::BackendOptions b;
    b.windowSize = options.windowSize;
    b.fullscreen = options.fullscreen;
    b.showFrameTimes = options.showFrameTimes;
    b.vsync = !options.screenshot;
    b.dataDir = options.dataDir;
    b.msaaSamples = options.msaaSamples;
    WindowedGame game(sessionOptions, b);
    GameSession& session = game.Session();
    backend::DesktopBackend& window = game.Window();
    platform::Engine& engine = session.GetEngine();
    const backend::SdlAudio sound(session.Audio());  // after the window: no window, no sound
    window.Inspector(InspectGameRecords);
    // A saving problem comes first; then data files a reload refused (--watch-assets).
    window.Notice([saving = SavingNotice(session.Preferences()), &session]() mutable {
        const std::string text = saving();
        return text.empty() ? session.AssetsNotice() : text;
    });
    const platform::Subscription refit = window.Resized.Subscribe([&engine](glm::ivec2) { RefitCameras(engine); });
    RefitCameras(engine);

    if (options.screenshot) {
        // A scripted scene (a window opened, a place walked to) is set up first, on screen.
        if (options.script) {
            AutomationProtocol protocol(session);
            std::string line;
            while (!protocol.QuitRequested() && window.PollEvents() && std::getline(*options.script, line))
                if (line.find_first_not_of(" \t\r") != std::string::npos) std::cout << protocol.Handle(line) << '\n';
        }
        const int frames = std::max(options.frames, 1);
        for (int i = 0; i < frames && window.PollEvents(); ++i) {
            if (i + 1 == frames) window.KeepNextFrame();
            session.Frame();
        }
        window.SaveScreenshot(*options.screenshot);
        platform::DebugLog().Write("RENDER", "screenshot written to " + options.screenshot->string());
        return Finish(session);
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
        if (session.WatchAssets()) RefitCameras(engine);  // the new scene's cameras, to the window's shape
        engine.Frame(dt);
    }
    return Finish(session);
}

}  // namespace app
