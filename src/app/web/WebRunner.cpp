// The game in a browser page: the same window and renderer as on the desktop, but the browser
// owns the frame loop, so each animation frame is one callback. Handing the loop over unwinds
// main()'s stack without destructors, and its memory is reused: what the frames use lives in
// statics (main.cpp keeps the session in one on the web) for the page's life.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/DataInspector.h"
#include "app/GameSession.h"
#include "app/StateReport.h"
#include "app/WindowedRunner.h"
#include "app/bot/Autopilot.h"
#include "backend/DesktopBackend.h"
#include "backend/SdlAudio.h"
#include "framework/CameraInstaller.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/InputSource.h"
#include "platform/ui/UIRect.h"

// The page's own status line (web/shell.html) tells the player why the game stopped.
EM_JS(void, ShowStop, (const char* message), {
    console.error(UTF8ToString(message));
    if (Module['cellblockStop']) Module['cellblockStop'](UTF8ToString(message));
});

// The page's safe-area insets (web/shell.html measures them): left, right, top, bottom. [Units: CSS px]
EM_JS(double, SafeInset, (int side), {
    var insets = Module['cellblockSafeArea'] ? Module['cellblockSafeArea']() : null;
    return insets ? insets[side] : 0;
});

namespace app {

namespace {

constexpr double kLongestFrame = 0.1;    // a hidden tab's pause is not a leap [Units: s]
constexpr double kShortestFrame = 0.001;  // [Units: s]

void RefitCameras(platform::Engine& engine) {
    for (Corvane::CameraInstaller* c : engine.GetScene().FindComponents<Corvane::CameraInstaller>())
        if (c->scaleFOV) c->Resize();
}

struct PageLoop {
    GameSession& session;
    backend::DesktopBackend& window;
    std::optional<bot::Autopilot> autopilot;  // ?bot: plays until the player touches the game
    double last = emscripten_get_now();

    double workMs = 0.0;  // the frame's own time, smoothed over about a second [Units: ms]
    std::array<double, 240> recentMs{};  // the last frames' own times, for their median [Units: ms]
    std::size_t frames = 0;

    void Frame() {
        const double started = emscripten_get_now();
        Run(started);
        const double took = emscripten_get_now() - started;
        workMs += (took - workMs) / 60.0;
        recentMs[frames++ % recentMs.size()] = took;
    }

    double MedianMs() const {
        const std::size_t n = std::min(frames, recentMs.size());
        if (n == 0) return 0.0;
        std::array<double, 240> sorted = recentMs;
        std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.begin() + n);
        return sorted[n / 2];
    }

    void Run(double now) {
        window.PollEvents();
        KeepClearOfTheEdges();
        const double dt = std::clamp((now - last) / 1000.0, kShortestFrame, kLongestFrame);
        last = now;
        Play(dt);
    }

    void Play(double dt) {
        if (autopilot) PlayOrHandBack();
        session.GetEngine().Frame(static_cast<float>(dt));
        // The page's data dir lives in IndexedDB: hand what this frame wrote to the browser.
        EM_ASM({
            if (Module['cellblockFrameEnd']) Module['cellblockFrameEnd']();
        });
    }

    // Any touch of the player's takes the game back from the autopilot.
    void PlayOrHandBack() {
        const platform::InputSource& input = session.Input();
        const bool touched = input.Stick() != glm::vec2(0.0f) || input.Held(platform::HeldInput::PrimaryPointer) ||
                             input.Held(platform::HeldInput::SecondaryPointer);
        if (!touched) {
            autopilot->BeforeFrame();
            return;
        }
        autopilot.reset();
        platform::DebugLog().Write("BOT", "the player took the stick back");
    }

    // A phone's notch and rounded corners, as they are now (turning the phone moves them).
    void KeepClearOfTheEdges() {
        platform::Screen* screen = session.GetEngine().FindService<platform::Screen>();
        if (!screen) return;
        const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
        const auto side = [ratio](int i) { return static_cast<float>(SafeInset(i)) * ratio; };
        screen->SafeInsets({side(0), side(1), side(2), side(3)});
    }

    // What main() does for the desktop: a failure stops the game with its message, here on the page.
    static void Step(void* self) {
        try {
            static_cast<PageLoop*>(self)->Frame();
        } catch (const std::exception& e) {
            emscripten_cancel_main_loop();
            const std::string message = std::string("cellblock: ") + e.what();
            platform::DebugLog().Write("RENDER", message);
            ShowStop(message.c_str());
        }
    }
};

// What the page's scripts (the browser test, a console) may ask of the running game.
PageLoop* page = nullptr;
std::string answer;

const char* Answer(const nlohmann::json& j) {
    answer = j.dump();
    return answer.c_str();
}

}  // namespace

}  // namespace app

extern "C" {

// How long the game's own work takes a frame (input, update, drawing calls), without the
// browser's compositing and the GPU. [Units: ms]
EMSCRIPTEN_KEEPALIVE double cellblock_frame_ms() { return app::page ? app::page->workMs : 0.0; }

// The median of the same over the last 240 frames (the page row of scripts/bench). [Units: ms]
EMSCRIPTEN_KEEPALIVE double cellblock_frame_ms_median() { return app::page ? app::page->MedianMs() : 0.0; }

// Plays `frames` frames of `dt` seconds at once, each ended as in play (its writes handed to
// IndexedDB): how the browser test plays game minutes in seconds.
EMSCRIPTEN_KEEPALIVE void cellblock_fast_forward(int frames, double dt) {
    if (!app::page) return;
    platform::Engine& engine = app::page->session.GetEngine();
    engine.RemoveService(app::page->window);  // game minutes, not pictures: nothing is drawn meanwhile
    for (int i = 0; i < frames; ++i) {
        app::page->session.Input().Stick(glm::vec2(0.0f));  // no finger on the screen, as the window would say
        app::page->Play(dt);
    }
    engine.AddService(app::page->window);
}

// The protocol's "state" of the game on the page, as JSON.
EMSCRIPTEN_KEEPALIVE const char* cellblock_state() {
    if (!app::page) return app::Answer(nullptr);
    return app::Answer(app::StateReport(app::page->session));
}

// Where the named widget shows, in the canvas's CSS pixels from its top-left: {x, y, w, h},
// or null when there is no such widget.
EMSCRIPTEN_KEEPALIVE const char* cellblock_widget_rect(const char* name) {
    if (!app::page) return app::Answer(nullptr);
    const platform::SceneObject* o = app::page->session.GetEngine().GetScene().Find(name);
    const platform::UIRect* rect = o ? o->GetComponent<platform::UIRect>() : nullptr;
    if (!rect) return app::Answer(nullptr);
    const platform::ScreenRect r = rect->OnScreen();
    const float drawableHeight = static_cast<float>(app::page->window.DrawableSize().y);
    const auto ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    return app::Answer({{"x", r.min.x / ratio},
                        {"y", (drawableHeight - r.max.y) / ratio},
                        {"w", r.Size().x / ratio},
                        {"h", r.Size().y / ratio}});
}

}  // extern "C"

namespace app {

int RunWindowed(GameSession& session, const WindowedOptions& options) {
    backend::BackendOptions b;
    b.windowSize = options.windowSize;
    b.fullscreen = options.fullscreen;
    b.showFrameTimes = options.showFrameTimes;
    b.dataDir = options.dataDir;
    b.msaaSamples = options.msaaSamples;
    platform::Engine& engine = session.GetEngine();
    static std::optional<backend::DesktopBackend> window;
    window.emplace(engine, b);
    // A page is mostly played on a phone, by fingers: the UI keeps its size when it is turned.
    if (auto* screen = engine.FindService<platform::Screen>()) screen->Touch(true);
    static std::optional<backend::SdlAudio> sound;
    sound.emplace(session.Audio());  // after the window: no window, no sound
    window->Inspector(InspectGameRecords);
    static platform::Subscription refit;  // the page loop never returns: it lives as long as the window
    refit = window->Resized.Subscribe([&engine](glm::ivec2) { RefitCameras(engine); });
    RefitCameras(engine);
    platform::DebugLog().Write("RENDER", "running in the browser's frame loop");
    static std::optional<PageLoop> loop;
    loop.emplace(PageLoop{session, *window, std::nullopt});
    if (options.bot) loop->autopilot.emplace(session);
    page = &*loop;
    emscripten_set_main_loop_arg(&PageLoop::Step, page, 0, 1);  // does not return
    return 0;
}

}  // namespace app
