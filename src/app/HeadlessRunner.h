#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace app {

class GameSession;

// The exit code of a run that stopped because a player amount went below 0.
constexpr int kInvariantBroken = 3;
// The exit code of a run that ended while its progress could not be saved.
constexpr int kProgressNotSaved = 4;
// What is said on standard error then.
std::string NotSavedMessage(const std::string& notice);

// Answers protocol lines from `in` on `out` until "quit" or the end of the input; returns the
// process exit code: 0, kInvariantBroken after saying on `err` which amount broke and when, or
// kProgressNotSaved after saying why progress could not be saved. With `bot` the autopilot plays
// every tick.
int RunHeadless(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err, bool bot = false);

}  // namespace app
