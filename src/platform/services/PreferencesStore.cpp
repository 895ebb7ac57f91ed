/*
 * Answers reads from a map filled once from the database, and collects changes in a second map
 * until they are written. Set and Delete touch only these maps; Commit writes the pending one and
 * clears it only on success. TrySave puts the data dir check and the reopening before Commit and
 * turns storage errors into a notice; FrameEnd and Flush both go through it. The database must
 * outlive the store, whose destructor commits once more.
 */
#include "platform/services/PreferencesStore.h"

#include <thread>

#include "platform/Log.h"
#include "platform/services/GameDatabase.h"
#include "platform/services/SqlStatement.h"
#include "platform/services/StorageError.h"

namespace platform {

PreferencesStore::PreferencesStore(GameDatabase& database)
    : database_(&database),
      upsert_(
          std::make_unique<SqlStatement>(database,
                                         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                                         "ON CONFLICT (key) DO UPDATE SET value = excluded.value")),
      erase_(std::make_unique<SqlStatement>(database, "DELETE FROM preferences WHERE key = ?1")) {
    SqlStatement all(database, "SELECT key, value FROM preferences");
    while (all.Step()) values_.emplace(all.Text(0), all.Text(1));
}

PreferencesStore::~PreferencesStore() {
    try {
        Commit();
    } catch (const StorageError& e) {
        DebugLog().Write("PREFS", std::string("the last changes were not saved: ") + e.what());
    }
}

bool PreferencesStore::Has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::string PreferencesStore::Get(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

void PreferencesStore::Set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    pending_.insert_or_assign(std::string(key), std::string(value));
}

void PreferencesStore::Delete(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Replaces a Set still pending for this key, so only the delete runs.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void PreferencesStore::Commit() {
    if (pending_.empty()) return;
    // A commit into a deleted file would succeed and keep nothing.
    if (database_->Handle() && !database_->Linked())
        throw StorageError(database_->File().string() + " was deleted", StorageFault::Lost);
    // With a null handle the check above is skipped and Execute throws here, outside the try, so
    // no rollback is attempted.
    database_->Execute("BEGIN");
    try {
        for (const auto& [key, value] : pending_) {
            if (value)
                upsert_->Bind(1, key).Bind(2, *value).Run();
            else
                erase_->Bind(1, key).Run();
        }
        database_->Execute("COMMIT");
    } catch (const StorageError&) {
        upsert_->Reset();
        erase_->Reset();
        try {
            database_->Execute("ROLLBACK");
        } catch (const StorageError&) {
            // A failed COMMIT may already have ended the transaction.
        }
        throw;
    }
    pending_.clear();
}

bool PreferencesStore::TrySave() {
    const GameDatabase::Health health = database_->Check();
    if (health.lost) {
        try {
            database_->Reopen();
        } catch (const StorageError& e) {
            // Saving() turns false, so FrameEnd tries again every frame, even with nothing
            // pending.
            Report(false, "Progress is not being saved: " + health.problem + " and cannot be made again (" +
                              e.what() + "). It is kept and saved as soon as it can be.");
            return false;
        }
        DebugLog().ReopenFile();  // the log lived in the lost dir too
        // A new file holds nothing yet: every key goes back, not only the changes.
        for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
        // Set before the commit: if that fails, the next try that succeeds still tells the player.
        recovered_ = health.problem;
    }
    try {
        Commit();
    } catch (const StorageError& e) {
        Report(false, std::string("Progress is not being saved: ") + e.what() +
                          ". It is kept and saved as soon as it can be.");
        return false;
    }
    // health dates from before any reopening, so a loss already repaired is left to the next
    // branch.
    if (!health.problem.empty() && !health.lost)
        Report(true, "Progress may soon not be saved: " + health.problem + ".");
    else if (!recovered_.empty())
        Report(true, "While playing, " + recovered_ + ": progress was written back.");
    else
        Report(true, "");
    return true;
}

// With nothing pending and the file still linked, 14 calls return early and the 15th runs TrySave.
void PreferencesStore::FrameEnd() {
    // A deleted database is seen at once (one fstat); the rest of the data dir every few frames.
    if (pending_.empty() && saving_ && ++idleFrames_ < kIdleCheckFrames && database_->Linked()) return;
    idleFrames_ = 0;
    TrySave();
}

bool PreferencesStore::Flush(std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    // Tried before the clock is read, so zero patience still gets one attempt. With 50 ms and
    // quick failures, tries fall near 0, 20, 40 and 60 ms.
    while (!TrySave()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void PreferencesStore::Report(bool saving, const std::string& notice) {
    saving_ = saving;
    // A failure repeated every frame is logged once, while its text stays the same; saving_ is
    // updated regardless.
    if (notice == notice_) return;
    notice_ = notice;
    DebugLog().Write("PREFS", notice.empty() ? std::string("saving again") : notice);
}

}  // namespace platform
