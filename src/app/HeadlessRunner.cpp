#include "app/HeadlessRunner.h"

#include <string>

#include "app/AutomationProtocol.h"
#include "app/GameSession.h"

namespace app {

int RunHeadless(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err, bool bot) {
    AutomationProtocol protocol(session);
    protocol.BotTicks(bot);
    std::string line;
    std::string assetsNotice;
    // The first frame ran at start: a record loaded below 0 is caught before any command.
    if (protocol.CheckAmounts())
        while (!protocol.QuitRequested() && std::getline(in, line)) {
            out << protocol.Handle(line) << '\n' << std::flush;  // one answer a line, a blank one too
            // A refused reload (--watch-assets) says why on the error stream, once.
            if (session.AssetsNotice() != assetsNotice && !(assetsNotice = session.AssetsNotice()).empty())
                err << "cellblock: " << assetsNotice << '\n' << std::flush;
        }
    const bool saved = session.FinishSaving();
    if (!protocol.Breach().empty()) {
        err << "cellblock: invariant broken: " << protocol.Breach() << '\n';
        return kInvariantBroken;
    }
    if (!saved) {
        err << NotSavedMessage(session.Preferences().Notice()) << '\n';
        return kProgressNotSaved;
    }
    return 0;
}

std::string NotSavedMessage(const std::string& notice) {
    return "cellblock: quit without saving: " + notice;
}

}  // namespace app
