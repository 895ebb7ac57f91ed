#pragma once

#include <istream>
#include <ostream>

namespace app {

class GameSession;

// Answers protocol lines from `in` on `out` until "quit" or the end of the input; returns the
// process exit code.
int RunHeadless(GameSession& session, std::istream& in, std::ostream& out);

}  // namespace app
