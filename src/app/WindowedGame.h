// The game in a window, started: its window and its session. The window opens on this thread
// (SDL, the GL driver, the UI's font, the renderer's programs: most of a start's time, and
// the same whatever the save) while the session builds on another, as neither needs the other
// until the window takes the engine's input and draws its first frame.
#pragma once

#include <memory>

#include "app/GameSession.h"
#include "backend/DesktopBackend.h"

namespace app {

class WindowedGame {
public:
    // Throws what the session throws (content::ContentError, platform::StorageError) before
    // what the window does (backend::BackendError), as a session built first would.
    WindowedGame(const SessionOptions& session, const backend::BackendOptions& window);

    GameSession& Session() { return *session_; }
    backend::DesktopBackend& Window() { return *window_; }

private:
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<backend::DesktopBackend> window_;  // after the session: it goes first
};

}  // namespace app
