/*
 * Queues events in memory and drains the queue into the database through one prepared insert. Send
 * records a name twice: in sent_, which grows for the whole run and answers EventsOfThisSession
 * when the table cannot be read, and in unsent_, which Flush empties from the front. No
 * transaction is opened here, so a stored row stays stored when a later one fails.
 */
#include "platform/services/AnalyticsOutbox.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/Log.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/SqlStatement.h"
#include "platform/services/StorageError.h"

namespace platform {

namespace {
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Unique enough to tell runs apart in an uploaded batch; never part of the game's own state.
std::string NewSessionId() {
    std::random_device device;
    // The cast comes before the shift so the first 32-bit draw moves to the upper half instead of
    // overflowing: draws 1 and 2 give 0x100000002.
    const auto a = (static_cast<unsigned long long>(device()) << 32) ^ device();
    char text[40];
    std::snprintf(text, sizeof text, "%llx-%llx-%x", static_cast<unsigned long long>(NowMs()), a,
                  static_cast<unsigned>(::getpid()));
    return text;
}
}  // namespace

AnalyticsOutbox::AnalyticsOutbox(GameDatabase& database, std::string sessionId)
    : session_(sessionId.empty() ? NewSessionId() : std::move(sessionId)),
      insert_(std::make_unique<SqlStatement>(
          database,
          "INSERT INTO analytics_events (name, sent_at_ms, session) VALUES (?1, ?2, ?3)")),
      list_(std::make_unique<SqlStatement>(
          database, "SELECT name FROM analytics_events WHERE session = ?1 ORDER BY id")) {}

AnalyticsOutbox::~AnalyticsOutbox() = default;

void AnalyticsOutbox::Send(std::string_view name) {
    sent_.emplace_back(name);
    unsent_.push_back({std::string(name), NowMs()});
    DebugLog().Write("ANALYTICS", name);
    Flush();
}

void AnalyticsOutbox::Flush() {
    std::size_t stored = 0;
    try {
        for (; stored < unsent_.size(); ++stored)
            insert_->Bind(1, unsent_[stored].name).Bind(2, unsent_[stored].sentAtMs).Bind(3, session_).Run();
        failing_ = false;
    } catch (const StorageError& e) {
        // A row that failed between two binds leaves values behind; this clears them before the
        // next try.
        insert_->Reset();
        if (!failing_) DebugLog().Write("ANALYTICS", std::string("kept to send later: ") + e.what());
        failing_ = true;
    }
    // stored stops at the row that threw, so with three events waiting and the second failing it
    // is 1: the first is erased, the other two stay in order.
    unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(stored));
}

std::vector<std::string> AnalyticsOutbox::EventsOfThisSession() const {
    std::vector<std::string> names;
    try {
        list_->Bind(1, session_);
        while (list_->Step()) names.push_back(list_->Text(0));
        list_->Reset();
    } catch (const StorageError&) {
        list_->Reset();
        return sent_;
    }
    return names;
}

}  // namespace platform
