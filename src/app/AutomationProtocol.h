// The headless game's line protocol: one JSON object a line in, one a line out, in order.
// A line that is not JSON, names no known command or lacks a field is answered with
// {"ok":false,"error":...} and the run goes on.
#pragma once

#include <string>

namespace app {

class GameSession;

class AutomationProtocol {
public:
    explicit AutomationProtocol(GameSession& session) : session_(&session) {}

    // The answer to one line, as one line of JSON.
    std::string Handle(const std::string& line);
    bool QuitRequested() const { return quit_; }

private:
    GameSession* session_;
    bool quit_ = false;
};

}  // namespace app
