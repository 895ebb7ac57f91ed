/*
 * Builds the session on a second thread while the calling thread opens the window, then joins the
 * two.
 */
#include "app/WindowedGame.h"

#include <exception>
#include <future>

namespace app {

WindowedGame::WindowedGame(const SessionOptions& session, const backend::BackendOptions& window) {
    auto building = std::async(std::launch::async, [&session] { return std::make_unique<GameSession>(session); });
    std::exception_ptr windowError;
    try {
        window_ = std::make_unique<backend::DesktopBackend>(window);
    } catch (...) {
        windowError = std::current_exception();
    }
    // Comes first: get() waits for the session and throws its failure ahead of the window's.
    session_ = building.get();
    if (windowError) std::rethrow_exception(windowError);
    window_->Attach(session_->GetEngine());
}

}  // namespace app
