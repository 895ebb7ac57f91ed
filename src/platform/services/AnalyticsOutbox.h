// The analytics events of the game, kept in the game database until an uploader drains them:
// each is appended at once with its wall-clock time and the id of this run.
#pragma once

#include <cstdint>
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

    // Appends the event; a failure is logged ("ANALYTICS: ..."), never thrown: an event that
    // cannot be stored yet (another program holds the database) is kept and tried again at the
    // frame end, and a failing outbox must not stop the game.
    void Send(std::string_view name);
    void FrameEnd() override { Flush(); }
    std::size_t UnsentCount() const { return unsent_.size(); }

    const std::string& SessionId() const { return session_; }
    // The names this run sent, in the order sent, as stored (as sent while the database cannot
    // be read).
    std::vector<std::string> EventsOfThisSession() const;

private:
    struct Event {
        std::string name;
        std::int64_t sentAtMs;
    };
    void Flush();

    std::string session_;
    std::unique_ptr<SqlStatement> insert_;
    std::unique_ptr<SqlStatement> list_;
    std::vector<std::string> sent_;
    std::vector<Event> unsent_;  // oldest first
    bool failing_ = false;       // logged once until an event goes through again
};

}  // namespace platform
