// The game in a window: the frame loop driven by the real clock (the physics keeps its fixed
// step inside the engine), or, for scripts and CI, a fixed number of frames of the session's
// delta followed by a screenshot.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <istream>
#include <optional>

namespace app {

class GameSession;
struct SessionOptions;

struct WindowedOptions {
    glm::ivec2 windowSize{540, 960};                // [Units: px] [Limit: both > 0]
    bool fullscreen = false;
    bool showFrameTimes = false;
    std::optional<std::filesystem::path> screenshot;  // render `frames` frames, save, quit
    int frames = 60;                                  // [Limit: >= 1]
    std::filesystem::path dataDir;                    // where F12 screenshots go
    std::optional<int> msaaSamples;                   // unset: chosen by the renderer
    bool bot = false;  // the autopilot plays until the player touches the stick or a button
    std::istream* script = nullptr;  // with a screenshot: protocol lines played in the window first
};

#ifdef __EMSCRIPTEN__
// On a page (web/WebRunner.cpp): main keeps its session, as the browser's frame loop outlives it.
int RunWindowed(GameSession& session, const WindowedOptions& options);
#else
// Builds the session while the window opens, then runs it. Returns the process exit code;
// throws what the session throws, then backend::BackendError when no window can open.
int RunWindowed(const SessionOptions& session, const WindowedOptions& options);
#endif

}  // namespace app
