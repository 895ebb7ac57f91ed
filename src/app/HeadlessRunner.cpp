#include "app/HeadlessRunner.h"

#include <string>

#include "app/AutomationProtocol.h"
#include "app/GameSession.h"

namespace app {

int RunHeadless(GameSession& session, std::istream& in, std::ostream& out) {
    AutomationProtocol protocol(session);
    std::string line;
    while (!protocol.QuitRequested() && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;  // blank lines
        out << protocol.Handle(line) << '\n' << std::flush;
    }
    session.Commit();
    return 0;
}

}  // namespace app
