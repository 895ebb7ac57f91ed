// The headless game's line protocol: one JSON object a line in, one a line out, in order.
// A line that is not JSON, names no known command or lacks a field is answered with
// {"ok":false,"error":...} and the run goes on. A command that wrote is committed before its
// answer. The player's amounts are checked after every frame and every command: one below 0
// answers {"ok":false,"error":"invariant broken: ..."} and ends the run.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

class GameSession;
namespace bot {
class Autopilot;
}

class AutomationProtocol {
public:
    explicit AutomationProtocol(GameSession& session);
    ~AutomationProtocol();

    // The answer to one line, as one line of JSON.
    std::string Handle(const std::string& line);
    bool QuitRequested() const { return quit_; }
    // Every tick played by the autopilot (--headless --bot), as the "bot" command plays.
    void BotTicks(bool on) { botTicks_ = on; }

    // Checks the player's amounts now; false (and Breach() says what) once one went below 0.
    bool CheckAmounts();
    // Empty until an amount went below 0: which one, and when ("dollars -10 at 12.35 s").
    const std::string& Breach() const { return breach_; }

private:
    void CommitWrites(nlohmann::json& answer);
    bot::Autopilot& Autopilot();  // made at its first use; it remembers what it saw

    GameSession* session_;
    std::unique_ptr<bot::Autopilot> bot_;
    bool botTicks_ = false;
    bool quit_ = false;
    std::string breach_;
};

}  // namespace app
