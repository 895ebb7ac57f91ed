// The analytics events of the game, kept in the game database until an uploader drains them:
// each is appended at once with its wall-clock time and the id of this run.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineService.h"

namespace platform {

class GameDatabase;
class SqlStatement;

class AnalyticsOutbox : public EngineService {
public:
    // A fresh session id when none is given.
    explicit AnalyticsOutbox(GameDatabase& database, std::string sessionId = {});
    ~AnalyticsOutbox() override;
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Appends the event; a failure is logged ("ANALYTICS: ..."), never thrown: losing an
    // analytics event must not stop the game.
    void Send(std::string_view name);

    const std::string& SessionId() const { return session_; }
    // The names this run sent, in the order sent, as stored (as sent while the database cannot
    // be read).
    std::vector<std::string> EventsOfThisSession() const;

private:
    std::string session_;
    std::unique_ptr<SqlStatement> insert_;
    std::unique_ptr<SqlStatement> list_;
    std::vector<std::string> sent_;
};

}  // namespace platform
