#pragma once

#include <istream>
#include <ostream>

namespace app {

class GameSession;

// The exit code of a run that stopped because a player amount went below 0.
constexpr int kInvariantBroken = 3;

// Answers protocol lines from `in` on `out` until "quit" or the end of the input; returns the
// process exit code: 0, or kInvariantBroken after saying on `err` which amount broke and when.
// With `bot` the autopilot plays every tick.
int RunHeadless(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err, bool bot = false);

}  // namespace app
