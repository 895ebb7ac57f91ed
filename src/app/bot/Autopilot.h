// The autopilot: plays the game through the stick and the buttons only, as a player would.
// Every few frames it reads the state report (what a player sees) and lets the goal chooser
// pick the next move; in between it steers the stick along the way to it. Each new move is
// one line on the debug log ("BOT: walking to ThingsShop to sell 12 things").
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/bot/BotDecision.h"
#include "app/bot/GoalChooser.h"
#include "app/bot/PathSteering.h"

namespace app {
class GameSession;
}

namespace app::bot {

class Autopilot {
public:
    // Frames between two looks at the state; the report is the costly part. [Limit: >= 1]
    static constexpr int kDecideEvery = 10;

    explicit Autopilot(GameSession& session) : session_(&session) {}

    // Sets the stick (and presses a button) for the frame about to run.
    void BeforeFrame();
    // Plays `seconds` of game time in whole frames (the remainder carried, see GameSession::FramesFor),
    // or until afterFrame (called after each frame) says false; the stick is left at rest.
    void Play(double seconds, const std::function<bool()>& afterFrame = {});
    // What it is doing now, as logged.
    const std::string& Doing() const { return doing_.why; }

private:
    void Decide();
    void NoteProgress(const nlohmann::json& state);
    void Start(const BotDecision& d);
    void Steer();

    GameSession* session_;
    GoalChooser chooser_;
    BotDecision doing_;
    std::optional<SteeringGoal> steering_;
    int framesToDecide_ = 0;
    bool reached_ = false;        // the current move's goal was touched in the last frame
    long long amounts_ = -1;      // the player's amounts at the last look, folded into one number
    double changedAt_ = 0.0;      // game time they last changed [Units: s]
    double movingSince_ = 0.0;  // game time the current move began [Units: s]
};

}  // namespace app::bot
